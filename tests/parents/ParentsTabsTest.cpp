// The parents' area's tab bar and the tabs it gained: the first names and the
// words recorded in a parent's voice; the children tab's texts and count.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "learner/AccountManager.h"
#include "onboarding/KidCell.h"
#include "onboarding/KidListManager.h"
#include "parents/ParentsArea.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/device/DeviceLanguage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "recording/ScriptKidRecordList.h"
#include "recording/ScriptRecordManager.h"
#include "support/ContentFixture.h"

using namespace vl;
namespace fs = std::filesystem;

namespace {

class ParentsTabBar : public ContentEngineTest {
protected:
    void SetUp() override {
        ContentEngineTest::SetUp();
        // A parent whose device speaks English and whose account is French.
        DeviceLanguage::SetOverride("en_US");
        FamilySave();
    }
    void TearDown() override {
        DeviceLanguage::SetOverride("fr_FR");
        ContentEngineTest::TearDown();
    }
    // The signed-in family of two (one removed), read afresh when the scene asks.
    void FamilySave() {
        fs::create_directories(dataDir);
        fs::copy_file(std::string(VELLORAM_TEST_FIXTURES) + "/saves/family.xml", dataDir / "DataFile.xml",
                      fs::copy_options::overwrite_existing);
        AccountManager::SimulateProcessRestartForTests();
    }
    void Open(int width = 1280, int height = 800) {
        if (width != 1280 || height != 800) {
            engine.reset();
            EngineOptions o;
            o.headless = true;
            o.dataDir = dataDir.string();
            o.assetRoots = {std::string(VELLORAM_TEST_FIXTURES) + "/assets"};
            o.logToFile = false;
            o.width = width;
            o.height = height;
            engine = std::make_unique<Engine>(o);
            FamilySave();
        }
        ASSERT_TRUE(engine->LoadScene("SceneParents"));
        engine->StepFrames(3);
        tabs = GameObject::Find("UI/Tabs")->GetComponent<ParentsTabs>();
    }
    int IndexOf(const std::string& name) const {
        for (size_t i = 0; i < tabs->tabs.size(); ++i)
            if (tabs->tabs[i] && tabs->tabs[i]->name() == name) return static_cast<int>(i);
        return -1;
    }
    // "UI/..." in the scene, shown or hidden.
    static GameObject* At(const std::string& path) {
        Transform* t = GameObject::Find("UI")->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    static std::string Text(const std::string& path) {
        GameObject* go = At(path);
        return go && go->GetComponent<UILabel>() ? go->GetComponent<UILabel>()->text : "<none>";
    }
    ParentsTabs* tabs = nullptr;
};

struct Box {
    float left, right, bottom, top;
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

// In the UI root's pixels, wherever the widget hangs in the tree.
Box BoxOf(GameObject* go) {
    auto* s = go->GetComponent<UISprite>();
    const Vector3 p = GameObject::Find("UI")->transform()->InverseTransformPoint(go->transform()->position());
    const float w = static_cast<float>(s->width), h = static_cast<float>(s->height);
    return {p.x - w / 2, p.x + w / 2, p.y - h / 2, p.y + h / 2};
}

}  // namespace

// Eight tabs must fit: the bar holds every tab on a 16:10, a 4:3 and a 16:9
// screen, clear of the back button and of each other, each large enough to
// tap with a finger; the bar and the back button stay at the screen's top
// where a squarer screen shows more above the laid-out height.
TEST_F(ParentsTabBar, EveryTabFitsBesideTheBackButtonOnWideAndSquarerScreens) {
    for (auto [w, h] : {std::pair{1280, 800}, std::pair{1024, 768}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Open(w, h);
        ASSERT_GE(tabs->buttons.size(), 7u);
        ASSERT_EQ(tabs->buttons.size(), tabs->tabs.size());
        const Vector2 screen = GameObject::Find("UI")->GetComponent<UIRoot>()->virtualSize();
        const float halfWidth = screen.x / 2, top = screen.y / 2;
        const Box bar = BoxOf(At("TopBar"));
        EXPECT_NEAR(bar.top, top - 15, 0.5f) << "the bar keeps its margin below the screen's top edge";
        EXPECT_LE(bar.left, -halfWidth);
        EXPECT_GE(bar.right, halfWidth);
        const Box back = BoxOf(At("Back"));
        EXPECT_GE(back.bottom, bar.bottom);
        EXPECT_LE(back.top, top);
        std::vector<Box> placed;
        for (const auto& button : tabs->buttons) {
            const Box r = BoxOf(button->gameObject());
            SCOPED_TRACE(button->gameObject()->name());
            EXPECT_GE(r.left, -halfWidth);
            EXPECT_LE(r.right, halfWidth);
            EXPECT_LE(r.top, bar.top);
            EXPECT_GE(r.bottom, bar.bottom);
            EXPECT_GE(r.right - r.left, 90.f);
            EXPECT_GE(r.top - r.bottom, 90.f);
            EXPECT_FALSE(r.Overlaps(back));
            for (const Box& other : placed) EXPECT_FALSE(r.Overlaps(other));
            placed.push_back(r);
        }
        // Room for one more tab at the same spacing between the back button and the edge.
        ASSERT_GE(placed.size(), 2u);
        const float step = placed[1].left - placed[0].left;
        const float span = placed.back().right - placed.front().left;
        if (placed.size() < 8) EXPECT_LE(span + step, halfWidth - back.right) << "an eighth tab would not fit";
    }
}

// Each button opens its own tab; the two recording tabs hold the recording
// screens, and the children tab's word button opens the words tab.
TEST_F(ParentsTabBar, EachButtonOpensItsTabAndTheRecordingTabsHoldTheirScreens) {
    Open();
    for (size_t i = 0; i < tabs->buttons.size(); ++i) {
        tabs->buttons[i]->GetComponent<UIButton>()->OnClick();
        engine->StepFrames(1);
        EXPECT_EQ(tabs->shown(), static_cast<int>(i));
        for (size_t j = 0; j < tabs->tabs.size(); ++j) EXPECT_EQ(tabs->tabs[j]->activeSelf(), i == j);
    }
    const int names = IndexOf("Names"), words = IndexOf("Words"), children = IndexOf("Children");
    ASSERT_TRUE(names >= 0 && words >= 0 && children >= 0);
    EXPECT_NE(At("Tabs/Names/RecordNames")->GetComponent<ScriptKidRecordList>(), nullptr);
    auto* recorder = At("Tabs/Words/RecordWords")->GetComponent<ScriptRecordManager>();
    ASSERT_NE(recorder, nullptr);
    EXPECT_FALSE(recorder->useForFirstNameRecord);

    tabs->ShowTab(children);
    engine->StepFrames(1);
    At("Tabs/Children/Account/RecordWords")->GetComponent<UIButton>()->OnClick();
    engine->StepFrames(1);
    EXPECT_EQ(tabs->shown(), words);
}

// The area opened before anything read the account (its own scene, or a
// sign-in that came first) still speaks the account's language, the tab
// captions as much as the tabs, and counts its children as that language does.
TEST_F(ParentsTabBar, TheWholeAreaFollowsTheAccountsLanguageAndCountsItsChildren) {
    Open();
    EXPECT_EQ(Text("TopBar/TabAbout/Label"), "À propos");
    EXPECT_EQ(Text("TopBar/TabChildren/Label"), "Enfants");
    EXPECT_EQ(Text("Tabs/About/Title"), "Espace parents");
    tabs->ShowTab(IndexOf("Children"));
    engine->StepFrames(2);
    EXPECT_EQ(Text("Tabs/Children/KidList/Count"), "1 enfant") << "the removed child is not counted";
    tabs->ShowTab(IndexOf("Names"));
    engine->StepFrames(2);
    EXPECT_EQ(Text("Tabs/Names/RecordNames/Names/Title"), "Les prénoms de vos enfants");
}

TEST(ChildCount, TheNounFollowsTheLanguagesOwnRule) {
    struct Case {
        const char* language;
        long n;
        bool plural;
    } cases[] = {{"fr", 0, false}, {"fr", 1, false}, {"fr", 2, true}, {"en", 0, true}, {"en", 1, false},
                 {"en", 2, true},  {"de", 0, true},  {"ru", 1, false}, {"ru", 21, false}, {"ru", 11, true},
                 {"ru", 5, true}};
    for (const Case& c : cases)
        EXPECT_EQ(KidListManager::CountTakesPlural(c.n, c.language), c.plural) << c.language << " " << c.n;
}

// A child added in the children tab is in the names tab when it opens again.
TEST_F(ParentsTabBar, TheNamesTabFollowsChildrenAddedInTheChildrenTab) {
    Open();
    tabs->ShowTab(IndexOf("Names"));
    engine->StepFrames(2);
    auto* list = At("Tabs/Names/RecordNames")->GetComponent<ScriptKidRecordList>();
    const size_t before = list->Rows().size();
    tabs->ShowTab(IndexOf("Children"));
    engine->StepFrames(1);
    AccountManager::Shared().CreateLocalKid(std::string("Ulric"));
    tabs->ShowTab(IndexOf("Names"));
    engine->StepFrames(2);
    const auto rows = list->Rows();
    EXPECT_EQ(rows.size(), before + 1);
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](KidCell* r) { return r->gameObject()->name() == "Ulric"; }));
}
