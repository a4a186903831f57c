/*
 * Exercises the fading of panels and tooltips and the reset broadcast on a live engine, where time
 * advances only through engine->Step, StepFrames and StepSeconds. The two fixtures build a small
 * object tree and run one frame, so that components have started before a test acts. Each test
 * then calls a component directly, steps the clock and reads back alpha, scale and active state.
 * Sample times sit slightly before or after a phase's end, so a change of duration in the
 * components has to be matched here.
 */
#include <gtest/gtest.h>

#include "interaction/ScriptReset.h"
#include "interaction/ScriptTooltip.h"
#include "interaction/UIFade.h"
#include "platform/core/Time.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "services/LocalizedLabel.h"
#include "support/EngineFixture.h"

using namespace vl;

class Fades : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gate = GameObject::Create("ParentalGate");
        panel = gate->AddComponent<UIPanel>();
        fade = gate->AddComponent<UIFade>();
        engine->Step();
    }
    // Reads x alone, which stands for the whole scale in these tests.
    float scale() const { return gate->transform()->localScale().x; }
    GameObject* gate = nullptr;
    UIPanel* panel = nullptr;
    UIFade* fade = nullptr;
};

TEST_F(Fades, AFadeOutShrinksAndSwitchesOffAFadeInBringsItBack) {
    // The arguments are the duration and the end scale: alpha goes 1 to 0 in 0.25 s while the
    // scale goes 1 to 0.5.
    fade->FadeOut(0.25f, 0.5f);
    EXPECT_FLOAT_EQ(panel->alpha, 1.f);
    engine->StepSeconds(0.12);
    EXPECT_GT(panel->alpha, 0.3f);
    EXPECT_LT(panel->alpha, 0.7f);
    // With an end scale of 0.5 the scale is 0.5 + 0.5 * alpha: alpha 0.52 would go with 0.76, and
    // alpha 0 with exactly 0.5.
    EXPECT_NEAR(scale(), 0.5f + 0.5f * panel->alpha, 1e-5f) << "alpha and scale move together";
    engine->StepSeconds(0.2);
    EXPECT_FLOAT_EQ(panel->alpha, 0.f);
    EXPECT_FLOAT_EQ(scale(), 0.5f);
    EXPECT_FALSE(gate->activeSelf());

    // The object was switched off by the finished fade-out, so FadeIn has to switch it on itself,
    // and it must begin at alpha 0 or the panel would flash.
    fade->FadeIn();
    EXPECT_TRUE(gate->activeSelf());
    EXPECT_FLOAT_EQ(panel->alpha, 0.f);
    engine->StepSeconds(0.3);
    EXPECT_FLOAT_EQ(panel->alpha, 1.f);
    EXPECT_FLOAT_EQ(scale(), 1.f);
}

TEST_F(Fades, AFadeInStartedDuringAFadeOutEndsAndStaysVisible) {
    fade->FadeOut(0.5f);
    engine->StepSeconds(0.2);
    fade->FadeIn();
    // The fade-out would have ended 0.3 s from here. Waiting a full second goes past that moment,
    // so a completion left alive would have switched the object off by now.
    engine->StepSeconds(1.0);
    EXPECT_TRUE(gate->activeSelf()) << "the fade-out's completion never comes";
    EXPECT_FLOAT_EQ(panel->alpha, 1.f);
}

TEST_F(Fades, ActivateMakesAFadedPanelOpaqueAtItsScale) {
    fade->FadeOut(0.25f, 0.5f);
    engine->StepSeconds(0.5);
    fade->Activate(true);
    EXPECT_TRUE(gate->activeSelf());
    EXPECT_FLOAT_EQ(fade->GetAlpha(), 1.f);
    // Activate restores alpha but not scale, so the 0.5 reached by the fade-out stays.
    EXPECT_FLOAT_EQ(scale(), 0.5f);
    // Also during a fade-out: the panel stays shown.
    fade->FadeOut(0.25f);
    engine->StepSeconds(0.1);
    fade->Activate(true);
    engine->StepSeconds(0.5);
    EXPECT_TRUE(gate->activeSelf());
    EXPECT_FLOAT_EQ(fade->GetAlpha(), 1.f);
}

TEST_F(Fades, ClosedAtStartSwitchesItselfOff) {
    auto* other = GameObject::Create("Closed");
    other->AddComponent<UIPanel>();
    // The flag is set after AddComponent returns, so the component has to read it later than its
    // own creation; the next frame acts on it.
    other->AddComponent<UIFade>()->closedAtStart = true;
    engine->Step();
    EXPECT_FALSE(other->activeSelf());
}

class Tooltips : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = GameObject::Create("WordPanel");
        tip = root->AddComponent<ScriptTooltip>();
        bubble = GameObject::Create("Bubble");
        bubble->transform()->SetParent(root->transform());
        label = bubble->AddComponent<UILabel>();
        label->text = "Appuie longtemps";
        // Set before the first frame, after which the bubble is expected to be off and
        // transparent.
        tip->assetsToFade = {Ref<GameObject>(bubble)};
        engine->Step();
    }
    // The state at `t` seconds after now.
    void At(double t) { engine->StepSeconds(t - (Time::time - t0)); }
    // The label's own colour carries the fade, so its alpha channel is what the tests sample.
    float alpha() const { return label->color.a; }
    GameObject* root = nullptr;
    GameObject* bubble = nullptr;
    UILabel* label = nullptr;
    ScriptTooltip* tip = nullptr;
    // Start of the time scale used by At. A test sets it right before Show; the steps are
    // differences from it, so At(0.5) followed by At(1.02) advances about 0.52 s.
    double t0 = 0;
};

TEST_F(Tooltips, OneSecondInOneShownOneOutThenOff) {
    EXPECT_FALSE(bubble->activeSelf());
    EXPECT_FLOAT_EQ(alpha(), 0.f);
    t0 = Time::time;
    tip->Show(std::string("Tiens bon"));
    EXPECT_EQ(tip->text(), "Tiens bon");
    EXPECT_TRUE(bubble->activeSelf());
    At(0.5);
    EXPECT_GT(alpha(), 0.f);
    EXPECT_LT(alpha(), 1.f);
    // The samples at 1.02 and 1.98 bracket the fully shown second, and 3.05 falls just after the
    // fade-out that runs from 2 to 3.
    At(1.02);
    EXPECT_FLOAT_EQ(alpha(), 1.f);
    At(1.98);
    EXPECT_FLOAT_EQ(alpha(), 1.f);
    At(2.5);
    EXPECT_LT(alpha(), 1.f);
    EXPECT_TRUE(bubble->activeSelf());
    At(3.05);
    EXPECT_FALSE(bubble->activeSelf());
    EXPECT_FLOAT_EQ(alpha(), 0.f);
}

TEST_F(Tooltips, ASecondShowRestartsTheCycleFromTransparent) {
    t0 = Time::time;
    tip->Show();
    At(1.5);
    EXPECT_FLOAT_EQ(alpha(), 1.f);
    tip->Show();
    engine->Step();
    EXPECT_LT(alpha(), 0.2f) << "from alpha 0 again";
    // t0 still marks the first Show, hence the 1.5 added. The first cycle would have switched the
    // bubble off at 3.0; the second ends at 4.5, between the samples at 4.4 and 4.55.
    At(1.5 + 2.9);
    EXPECT_TRUE(bubble->activeSelf()) << "the first cycle's hide was cancelled";
    At(1.5 + 3.05);
    EXPECT_FALSE(bubble->activeSelf());
}

TEST_F(Tooltips, ADirectHideLeavesTheAssetsOnTransparent) {
    t0 = Time::time;
    tip->Show();
    At(1.2);
    tip->Hide();
    // A hide begun at 1.2 has faded out by 2.2. The sample at 2.3 also comes before 3.0, when the
    // cycle would switch the bubble off.
    At(2.3);
    EXPECT_LT(alpha(), 0.01f);
    EXPECT_TRUE(bubble->activeSelf()) << "only the cycle switches the assets off";
}

TEST_F(Tooltips, ALocalisedLabelTakesTheTextAsItsKey) {
    // Added after the fixture's first frame, so SetText has to pick up the component when it is
    // called.
    auto* localized = bubble->AddComponent<LocalizedLabel>();
    tip->SetText("tooltip.hold");
    EXPECT_EQ(localized->key, "tooltip.hold");
}

TEST_F(EngineTest, ResetBroadcastDownAPanelSetsEveryChildOfEachResetter) {
    auto child = [](GameObject* parent, const char* name, bool active) {
        auto* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform());
        go->SetActive(active);
        return go;
    };
    auto* screen = GameObject::Create("RecordScreen");
    auto* shown = child(screen, "Shown", true);
    // Each resetter gets the state opposite to its children's present one, so that the broadcast
    // must visibly change all three.
    shown->AddComponent<ScriptReset>()->stateAtStart = false;
    auto* a = child(shown, "A", true);
    auto* b = child(shown, "B", true);
    // Active despite its name: the child C is the one that is off.
    auto* hidden = child(screen, "Hidden", true);
    hidden->AddComponent<ScriptReset>()->stateAtStart = true;
    auto* c = child(hidden, "C", false);
    engine->StepFrames(2);
    EXPECT_TRUE(a->activeSelf()) << "nothing happens when the scene starts";
    // Sent to the screen, which has no resetter of its own; the message has to travel down to the
    // two below it.
    screen->BroadcastMessage(ScriptReset::resetMessage);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(c->activeSelf());
}
