/*
 * Checks how texts, fonts and the current language are chosen. The fixture points the shared
 * LocalizationManager at small test tables, so lookups can be followed from the asked language to
 * French and then to the key itself. Font roles are checked through static calls without those
 * tables. The last test removes the account's language, which leaves the device locale to decide.
 */
#include <gtest/gtest.h>

#include "learner/AccountManager.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceLanguage.h"
#include "platform/scene/Resources.h"
#include "services/LocalizationManager.h"
#include "services/ScopedDataFolder.h"

using vl::SystemLanguage;

namespace {

class LocalizationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        vl::Resources::AddRoot(VELLORAM_TEST_FIXTURES);
        LocalizationManager::Shared().Reload("learner1/Texts/TovrinModuleLocalizedText/",
                                             "learner1/Texts/GameLocalizedText/");
    }
    // The manager is shared by the whole process, so the default tables are loaded again;
    // otherwise later tests would read the fixture's texts.
    void TearDown() override { LocalizationManager::Shared().Reload(); }
};

}  // namespace

TEST_F(LocalizationFixture, FallsBackToFrenchThenToTheKey) {
    auto& loc = LocalizationManager::Shared();
    struct Case {
        const char* key;
        const char* language;
        const char* text;
    } cases[] = {
        {"only.module", "de", "Bonjour module"},  // only in the French module file
        {"greeting", "de", "Hallo"},
        {"greeting", "fr", "Bonjour"},
        {"greeting", "sv", "Bonjour"},            // a language without a table reads French
        {"greeting", "es", "Bonjour"},            // its only file is not well formed
        {"shared.key", "fr", "texte du jeu"},     // the game file overrides the module file
        {"login.errorPassword", "de", "login.errorPassword"},
    };
    // German has no module file, as the second warning below shows, so "only.module" goes on to
    // French while "greeting" is found in the German game file. A key that no table holds comes
    // back unchanged.
    for (const auto& c : cases) EXPECT_EQ(loc.GetLocalizableString(c.key, c.language), c.text) << c.key << " " << c.language;
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Warning,
                                  "LocalizationManager :: Resource learner1/Texts/GameLocalizedText/es is not well formed"));
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Warning,
                                  "LocalizationManager :: Resource learner1/Texts/TovrinModuleLocalizedText/de not found"));
}

TEST_F(LocalizationFixture, CurrentLanguageComesFromTheAccount) {
    // Must exist before the simulated restart, so that the account is built on the empty folder
    // and SetLanguage doesn't write into another one.
    ScopedDataFolder folder;
    AccountManager::SimulateProcessRestartForTests();
    AccountManager& account = AccountManager::Shared();
    account.SetLanguage("de");
    EXPECT_EQ(LocalizationManager::Shared().GetLocalizableString("greeting"), "Hallo");
    // A language given in the call wins over the account's "de".
    EXPECT_EQ(LocalizationManager::Shared().GetLocalizableString("greeting", std::string("fr")), "Bonjour");
}

TEST(LocalizationManager, FontRoles) {
    struct Case {
        const char* role;
        SystemLanguage lang;
        const char* key;
    } cases[] = {
        {"TutorielFont", SystemLanguage::French, "Prefabs/Fonts/StanberryRegular"},
        {"HeaderFont", SystemLanguage::French, "Prefabs/Fonts/ChunkFive"},
        {"TextFont", SystemLanguage::Spanish, "Prefabs/Fonts/Droidsans"},
        {"TextFont", SystemLanguage::Swedish, "Prefabs/Fonts/Droidsans"},
        {"HeaderFont", SystemLanguage::Russian, "Prefabs/Fonts/Arial-ru"},
        {"TutorielFont", SystemLanguage::Japanese, "Prefabs/Fonts/ChunkFive-ja"},
        {"HeaderFont", SystemLanguage::Thai, "Prefabs/Fonts/Tahoma-th"},
        {"HeaderFont", SystemLanguage::Unknown, "Prefabs/Fonts/Gargi-hi"},
        {"TextFont", SystemLanguage::Unknown, "Prefabs/Fonts/Gargi-hi"},
        {"TutorielFont", SystemLanguage::Unknown, "Prefabs/Fonts/Gargi-hi"},
        {"TitleFont", SystemLanguage::French, ""},
    };
    // Russian, Japanese and Thai get fonts of their own, while Spanish and Swedish share the plain
    // names with French. An unknown language gives the same font for all three roles, but an
    // unknown role gives an empty key and, below, a null font.
    for (const auto& c : cases) EXPECT_EQ(LocalizationManager::GetLocalizedFontKey(c.role, c.lang), c.key) << c.role;
    EXPECT_EQ(LocalizationManager::GetLocalizedFont("TitleFont", SystemLanguage::French), nullptr);
}

TEST(AccountLanguage, DeviceLanguageWhenTheAccountHasNone) {
    ScopedDataFolder folder;
    AccountManager::SimulateProcessRestartForTests();
    {
        // Guards the change to the shared user. The block ends before the loop, so the lock is no
        // longer held when Language() is called.
        std::lock_guard lock(AccountManager::Mutex());
        AccountManager::Shared().User()->currentLanguage.reset();
    }
    struct Case {
        const char* locale;
        const char* code;
    } cases[] = {{"hi_IN", "hi"}, {"sv_SE.UTF-8", "fr"}, {"zh_TW", "zh"}, {"zh_CN", "zh"}, {"fr_FR", "fr"},
                 {"nl_NL", "fr"}, {"en_US", "en"},       {"pt_BR", "pt"}, {"ar_EG", "fr"},
                 // no language chosen on the machine: the default one
                 {"C", "fr"}, {"C.UTF-8", "fr"}, {"POSIX", "fr"}};
    for (const auto& c : cases) {
        vl::DeviceLanguage::SetOverride(c.locale);
        // Only the override changes between rounds, so Language() must ask the device each time
        // and not keep an earlier answer. Region and encoding don't count: zh_TW and zh_CN both
        // give "zh".
        EXPECT_EQ(AccountManager::Language(), c.code) << c.locale;
    }
    // The override is static, so without this line the last locale of the table would stay set for
    // later tests.
    vl::DeviceLanguage::SetOverride("");
}
