/*
 * Pins down the fixed values and mappings the app depends on: language codes, build settings, the
 * season switches and the file names of the parents' recordings. These are static functions, so
 * there is little set-up; only the season overrides outlast a call, and the path test needs a
 * temporary data folder.
 */
#include <gtest/gtest.h>

#include "services/AppSettings.h"
#include "services/ConstantPath.h"
#include "services/ScopedDataFolder.h"

using vl::SystemLanguage;

TEST(AppSettings, LanguageCodesBothWays) {
    struct Case {
        SystemLanguage lang;
        const char* code;
        SystemLanguage back;
    } cases[] = {
        {SystemLanguage::French, "fr", SystemLanguage::French},
        {SystemLanguage::Unknown, "hi", SystemLanguage::Unknown},
        {SystemLanguage::Dutch, "du", SystemLanguage::Dutch},
        {SystemLanguage::Chinese, "zh", SystemLanguage::Chinese},
        {SystemLanguage::English, "en", SystemLanguage::English},
        {SystemLanguage::Swedish, "en", SystemLanguage::English},
        {SystemLanguage::ChineseTraditional, "en", SystemLanguage::English},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppSettings::LanguageSystemToString(c.lang), c.code);
        EXPECT_EQ(AppSettings::StringToSystemLanguage(c.code), c.back) << c.code;
    }
    // Codes are matched exactly, so a capital, a trailing space or an unknown code falls back to
    // English.
    for (const char* other : {"nl", "", "FR", "fr "})
        EXPECT_EQ(AppSettings::StringToSystemLanguage(other), SystemLanguage::English) << other;
}

TEST(AppSettings, TwelveLanguageSlotsAndBuildValues) {
    const auto& langs = AppSettings::availableLanguage();
    ASSERT_EQ(langs.size(), 12u);
    EXPECT_EQ(langs.front(), SystemLanguage::French);
    EXPECT_EQ(langs.back(), SystemLanguage::Unknown);
    // rfind with position 0 finds the text only at the very start, which makes it a prefix test.
    EXPECT_EQ(AppSettings::serverHost().rfind("https://", 0), 0u);
    EXPECT_NE(AppSettings::contentHost().find("/prod/velloram/manifest.xml"), std::string::npos);
    EXPECT_FALSE(AppSettings::APIKey().empty());
    EXPECT_EQ(AppSettings::SpecificText("exercise3.vowels"), "a,i,é,o,u,e");
    EXPECT_EQ(AppSettings::SpecificText("no.such.key"), "");
}

TEST(AppSettings, SeasonsAreOffInTheBuildAndATestCanTurnOneOn) {
    EXPECT_FALSE(AppSettings::IsChristmas());
    EXPECT_FALSE(AppSettings::IsEaster());
    AppSettings::OverrideSeasonsForTests(true, std::nullopt);
    EXPECT_TRUE(AppSettings::IsChristmas());
    EXPECT_FALSE(AppSettings::IsEaster()) << "one season does not bring the other";
    AppSettings::OverrideSeasonsForTests(std::nullopt, true);
    EXPECT_FALSE(AppSettings::IsChristmas()) << "nullopt gives the build's switch back";
    EXPECT_TRUE(AppSettings::IsEaster());
    // The overrides are static, so both are handed back for the tests that follow.
    AppSettings::OverrideSeasonsForTests(std::nullopt, std::nullopt);
    EXPECT_FALSE(AppSettings::IsEaster());
}

TEST(ConstantPath, ParentsSoundFileNames) {
    ScopedDataFolder folder;
    const std::string sounds = folder.path() + "/parentsSounds/";
    struct Case {
        const char* word;
        const char* ext;
        const char* file;
    } cases[] = {
        {"papa", "", "papa"},
        {"papa", "mp3", "papa.mp3"},
        {"papa", "wav", "papa.wav"},
        {"école", "wav", "-C3-A9cole.wav"},
        {"../../DataFile", "", "..-2F..-2FDataFile"},
        {"a\\b", "", "a-5Cb"},
        {"..", "", "-2E-2E"},
        {"lion rose", "", "lion-20rose"},
    };
    for (const auto& c : cases) {
        std::string path = ConstantPath::getParentsSoundPath(c.word, c.ext);
        EXPECT_EQ(path, sounds + c.file) << c.word;
        EXPECT_EQ(path.find('%'), std::string::npos);
        EXPECT_EQ(path.find('/', sounds.size()), std::string::npos) << "stays inside the recordings folder";
    }
    // The explicit length keeps the NUL byte, where a plain literal would end at "a".
    std::string nul("a\0b", 3);
    EXPECT_EQ(ConstantPath::getParentsSoundPath(nul), sounds + "a-00b");
    EXPECT_EQ(ConstantPath::PATH_USER_DATA(), folder.path() + "/DataFile.xml");
}
