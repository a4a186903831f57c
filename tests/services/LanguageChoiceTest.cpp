/*
 * Loads the language screens in a running engine and checks what a choice changes: the account's
 * language, the saved record, and the text, font and scale of the labels. The LanguageChoice tests
 * tick toggles on SceneLanguage and read the labels straight afterwards, without another engine
 * step. The grid test uses the plain engine fixture and looks at which boxes remain and where
 * their parent ends up.
 */
#include <gtest/gtest.h>

#include "learner/AccountManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIToggle.h"
#include "services/ConstantPath.h"
#include "services/FileManager.h"
#include "services/LocalizationManager.h"
#include "services/LocalizedLabel.h"
#include "services/ScriptChangeLanguage.h"
#include "support/ContentFixture.h"

using namespace vl;

class LanguageChoice : public ContentEngineTest {
protected:
    void Customize(EngineOptions& o) override { o.assetRoots.clear(); }
    // The account and the texts are reset before the scene loads, because its components read them
    // as they start. A failed ASSERT here makes gtest skip the test body.
    void SetUp() override {
        ContentEngineTest::SetUp();
        AccountManager::SimulateProcessRestartForTests();
        LocalizationManager::Shared().Reload();
        ASSERT_TRUE(engine->LoadScene("SceneLanguage"));
        engine->Step();
    }
    // Takes the first object whose name contains the given part. Callers use the result unchecked,
    // so the part must match an object in the scene.
    UIToggle* Box(const std::string& name) {
        for (auto* s : GameObject::FindObjectsOfType<ScriptChangeLanguage>())
            if (s->name().find(name) != std::string::npos) return s->GetComponent<UIToggle>();
        return nullptr;
    }
    UILabel* Label(const char* name) { return GameObject::Find(name)->GetComponent<UILabel>(); }
};

TEST_F(LanguageChoice, ThaiSavesBroadcastsAndEnlargesRoleLabelsAndFrenchShrinksThemBack) {
    EXPECT_EQ(AccountManager::Language(), "fr");
    EXPECT_EQ(Label("Title")->text, "Choisis ta langue");
    EXPECT_EQ(Box("French")->value(), true) << "the current language starts checked";
    EXPECT_EQ(GameObject::FindObjectsOfType<ScriptChangeLanguage>().size(), 12u) << "every slot is offered";
    Vector3 before = Label("Title")->transform()->localScale();

    Box("Thai")->Set(true);
    EXPECT_EQ(AccountManager::Language(), "th");
    auto saved = FileManager::DeserializeData<UserData>(ConstantPath::PATH_USER_DATA());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->currentLanguage.value_or(""), "th");
    EXPECT_EQ(Label("Title")->text, "เลือกภาษาของคุณ");
    EXPECT_EQ(Label("Title")->font, LocalizationManager::GetLocalizedFont("HeaderFont", SystemLanguage::Thai));
    EXPECT_FLOAT_EQ(Label("Title")->transform()->localScale().x, before.x * 1.5f);
    // Compared with the scale taken from Title, so both labels must start with the same y scale.
    EXPECT_FLOAT_EQ(Label("Comment")->transform()->localScale().y, before.y * 1.5f);

    Box("Hindi")->Set(true);  // as wide as Thai: no change of size
    EXPECT_EQ(AccountManager::Language(), "hi");
    // Scaling again on top of Thai would give 1.5 * 1.5 = 2.25 times the original.
    EXPECT_FLOAT_EQ(Label("Title")->transform()->localScale().x, before.x * 1.5f);

    Box("French")->Set(true);
    EXPECT_EQ(AccountManager::Language(), "fr");
    EXPECT_FLOAT_EQ(Label("Title")->transform()->localScale().x, before.x);
    EXPECT_EQ(Label("Title")->text, "Choisis ta langue");
}

TEST_F(LanguageChoice, ABackslashNInATextGivesALineBreak) {
    EXPECT_EQ(Label("Comment")->text, "Votre message :\n");
    // The break counts as starting a second line even though no text follows it.
    EXPECT_EQ(Label("Comment")->lineCount(), 2);
}

using LanguageGrid = ContentEngineTest;

TEST_F(LanguageGrid, BoxesOfLanguagesNotOfferedGoBeforeTheFirstFrameAndAnEmptyGridStaysPut) {
    AccountManager::SimulateProcessRestartForTests();
    ASSERT_TRUE(engine->LoadScene("LanguageGrids"));
    engine->Step();
    Transform* some = GameObject::Find("UI/Some")->transform();
    ASSERT_EQ(some->childCount(), 1);
    EXPECT_EQ(some->GetChild(0)->name(), "fr");
    // One box of four leaves three places free, and the expected x is 100 * (3 - 1) = 200.
    EXPECT_FLOAT_EQ(some->localPosition().x, 100.f * (3 - 1)) << "one box on a line of four";
    EXPECT_FLOAT_EQ(some->localPosition().y, 0.f);
    Transform* none = GameObject::Find("UI/None")->transform();
    EXPECT_EQ(none->childCount(), 0);
    EXPECT_FLOAT_EQ(none->localPosition().x, 7.f) << "no box left: no division by zero, no move";
}
