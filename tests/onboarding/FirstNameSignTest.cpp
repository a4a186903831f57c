// The garden's first-name sign: who the arrows reach, in which order, and
// what adding a child does signed in and signed out.
#include <gtest/gtest.h>

#include "onboarding/FirstNameSignManager.h"
#include "onboarding/LoginFixture.h"
#include "platform/core/Object.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"

using vl::GameObject;

// Answers the sign's "UpdateMenu" as the garden's HUD does.
class HudProbe : public vl::Component {
public:
    // The handler is registered under its text name, so the sign can call it by message without
    // knowing this type.
    static void Describe(vl::Describer<HudProbe>& d) { d.message("UpdateMenu", &HudProbe::UpdateMenu); }
    // One entry for each call, holding the argument it came with.
    std::vector<bool> calls;
    void UpdateMenu(bool fromRequest) { calls.push_back(fromRequest); }
};
VL_COMPONENT(HudProbe)

class FirstNameSign : public LoginTest {
protected:
    FirstNameSignManager* Sign() {
        GameObject* g = vl::Object::Instantiate(*vl::Resources::Load<vl::Template>("Prefabs/FirstNameSign"));
        g->SetName("FirstNameSign");
        GameObject* hud = GameObject::Create("HUD");
        probe = hud->AddComponent<HudProbe>();
        auto* sign = g->GetComponent<FirstNameSignManager>();
        // Both references are set before the first frame runs, so the sign already has them when
        // it starts. The children must exist before this helper is called, or the test has to call
        // UpdateMenu() afterwards.
        sign->HUD = hud;
        sign->childNameRecord = GameObject::Create("RecordSoundPopup");
        sign->childNameRecord->SetActive(false);
        engine->StepFrames(1);
        return sign;
    }
    static KidDataPtr Kid(const std::string& name) {
        return AccountManager::Shared().CreateLocalKid(name);
    }
    static std::vector<std::string> Names(const FirstNameSignManager* s) {
        std::vector<std::string> out;
        auto guest = AccountManager::Shared().User()->guestKid;
        // The guest is recognised by identity and not by name, as its name could equal a child's.
        // A missing first name reads as an empty text.
        for (const auto& k : s->kidList) out.push_back(k == guest ? "guest" : k->firstname.value_or(""));
        return out;
    }
    HudProbe* probe = nullptr;
};

// Created in the order C, B, A and listed as A, guest, B, C: the current child, the guest, then
// the rest with the newest first. Four moves to the right go from 0 to 1, 2 and 3 and then stay at
// 3, yet each one sends UpdateMenu.
TEST_F(FirstNameSign, TheListIsTheCurrentChildTheGuestAndTheOthersAndTheEndsStay) {
    Kid("C");
    Kid("B");
    KidDataPtr a = Kid("A");
    AccountManager::Shared().SetCurrentKid(a);
    FirstNameSignManager* s = Sign();
    EXPECT_EQ(Names(s), (std::vector<std::string>{"A", "guest", "B", "C"}));
    EXPECT_FALSE(Shown("FirstNameSign/Left"));
    EXPECT_TRUE(Shown("FirstNameSign/Right"));
    s->MoveRight();
    EXPECT_EQ(AccountManager::Shared().CurrentKid(), AccountManager::Shared().User()->guestKid);
    EXPECT_EQ(Text("FirstNameSign/Name"), "Invité");
    EXPECT_FALSE(Shown("FirstNameSign/Edit"));
    EXPECT_EQ(SavedKidName(), "A") << "the guest is not saved: a restart finds A";
    s->MoveRight();
    s->MoveRight();
    EXPECT_FALSE(Shown("FirstNameSign/Right")) << "the last entry";
    s->MoveRight();
    EXPECT_EQ(s->selectedItem, 3);
    EXPECT_EQ(*AccountManager::Shared().CurrentKid()->firstname, "C");
    EXPECT_EQ(probe->calls, (std::vector<bool>{false, false, false, false})) << "the end still tells the garden";
}

TEST_F(FirstNameSign, NamesakesAreBothReachableAndTheGuestFirstListsTheChildren) {
    KidDataPtr second = Kid("A");
    // Set on the object directly, so the two names are equal whatever CreateLocalKid makes of a
    // name already in use.
    second->firstname = "A";  // a namesake, as the server may send it
    KidDataPtr first = Kid("A");
    first->firstname = "A";
    AccountManager::Shared().SetCurrentKid(first);
    FirstNameSignManager* s = Sign();
    ASSERT_EQ(s->kidList.size(), 3u);
    // Compared as objects: the names are equal, so only this shows that the other child is listed
    // and not the current one twice.
    EXPECT_EQ(s->kidList[2], second);

    AccountManager::Shared().SetCurrentKid(AccountManager::Shared().User()->guestKid);
    // Changing the current child does not touch a list already built; this rebuilds it. With the
    // guest current it leads the list and appears once.
    s->UpdateMenu();
    EXPECT_EQ(Names(s), (std::vector<std::string>{"guest", "A", "A"}));
    EXPECT_FALSE(Shown("FirstNameSign/Left"));
}

// Signed out, AddKid() shows a notice and leaves the scene flag at 0. Signed in, it sets the flag
// to 1, which the intro reads to open on its name page and then clears.
TEST_F(FirstNameSign, AHundredProfilesHideAddAndAddingNeedsASignIn) {
    for (int i = 0; i < 100; ++i) Kid("K" + std::to_string(i));
    FirstNameSignManager* s = Sign();
    EXPECT_FALSE(Shown("FirstNameSign/Add"));
    s->AddKid();
    EXPECT_TRUE(Shown("FirstNameSign/NotConnected"));
    EXPECT_EQ(SceneManager::getFlag(), 0);

    SignIn("Lina");
    s->AddKid();
    // Checked before any frame runs, as the intro clears the flag once it has loaded.
    EXPECT_EQ(SceneManager::getFlag(), 1);
    ASSERT_TRUE(OnScene("NewIntro"));
    engine->StepFrames(2);
    EXPECT_EQ(SceneManager::getFlag(), 0) << "the intro opened on its name page";
}
