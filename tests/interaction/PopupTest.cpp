/*
 * Holds the mouse on a word and samples the scale of its bubble to fix the timing: half a second
 * of holding, growth until 0.9, then after release one second of waiting and 0.4 of shrinking.
 * Press returns the time at which the component noticed the change, and samples are taken relative
 * to that. ScaleAt moves the engine forward, so samples must be asked for in rising order.
 */
#include <gtest/gtest.h>

#include "interaction/Popup.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CameraRays.h"
#include "support/EngineFixture.h"

using namespace vl;

class PopupHold : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CameraRays::ResetProvider();
        auto* word = GameObject::Create("Word");
        // The box spans -1 to 1, so a press at the origin hits it and the point (5, 3) is off the
        // word.
        word->AddComponent<BoxCollider>()->size = {2, 2, 1};
        bubble = GameObject::Create("Bubble");
        bubble->transform()->SetParent(word->transform());
        bubble->transform()->SetLocalScale({0, 0, 0});
        popup = word->AddComponent<Popup>();
        popup->popup = bubble;
        engine->Step();
    }
    InputSystem& in() { return *InputSystem::Current(); }
    // The default view: 1280x800 pixels over x in [-8, 8] and y in [-5, 5].
    static Vector2 ScreenOf(float x, float y) { return {(x / 16.f + 0.5f) * 1280.f, (y / 10.f + 0.5f) * 800.f}; }
    // Presses (or releases) on the word; the time the component heard it.
    double Press(bool down, Vector2 at = ScreenOf(0, 0)) {
        in().InjectMouseButton(0, down, at);
        // Input may take some frames to arrive; the limit of 30 turns a missed press into a failed
        // check instead of an endless loop.
        for (int i = 0; i < 30 && popup->pressed != down; ++i) engine->Step();
        EXPECT_EQ(popup->pressed, down);
        return Time::time;
    }
    float ScaleAt(double t) {
        engine->StepSeconds(t - Time::time);
        return bubble->transform()->localScale().x;
    }
    GameObject* bubble = nullptr;
    Popup* popup = nullptr;
};

TEST_F(PopupHold, AHoldGrowsItFromHalfASecondToNineTenths) {
    double t = Press(true);
    EXPECT_EQ(ScaleAt(t + 0.48), 0.f);
    EXPECT_GT(ScaleAt(t + 0.6), 0.f);
    EXPECT_FLOAT_EQ(ScaleAt(t + 0.92), 1.f);
    EXPECT_FLOAT_EQ(ScaleAt(t + 2.0), 1.f);
}

TEST_F(PopupHold, AReleaseBeforeHalfASecondNeverShowsIt) {
    double t = Press(true);
    engine->StepSeconds(0.3 - (Time::time - t));
    Press(false);
    for (double at : {0.6, 1.0, 1.5, 2.5}) EXPECT_EQ(ScaleAt(t + at), 0.f) << at;
}

TEST_F(PopupHold, AfterAShownReleaseItStaysASecondThenShrinksWithinFourTenths) {
    double t = Press(true);
    ScaleAt(t + 1.0);
    double r = Press(false);
    EXPECT_FLOAT_EQ(ScaleAt(r + 0.98), 1.f);
    // 1.25 lies between the start of shrinking at 1.0 and its end at 1.4.
    float shrinking = ScaleAt(r + 1.25);
    EXPECT_GT(shrinking, 0.f);
    EXPECT_LT(shrinking, 1.f);
    EXPECT_EQ(ScaleAt(r + 1.42), 0.f);
}

TEST_F(PopupHold, APressDuringTheCloseWaitKeepsItAndAPressWhileShrinkingRegrowsIt) {
    double t = Press(true);
    ScaleAt(t + 1.0);
    double r = Press(false);
    ScaleAt(r + 0.5);
    double again = Press(true);
    // Without the new press the bubble would have been gone by 1.4.
    EXPECT_FLOAT_EQ(ScaleAt(r + 1.5), 1.f) << "the shrinking never starts";
    EXPECT_FLOAT_EQ(ScaleAt(again + 1.0), 1.f);

    r = Press(false);
    float caught = ScaleAt(r + 1.2);
    ASSERT_GT(caught, 0.f);
    ASSERT_LT(caught, 1.f);
    again = Press(true);
    // The shrinking runs on through the appear wait, then the growth starts from where it got to.
    EXPECT_LE(ScaleAt(again + 0.48), caught);
    EXPECT_FLOAT_EQ(ScaleAt(again + 0.92), 1.f);
}

TEST_F(PopupHold, SlidingOffTheWordIsARelease) {
    double t = Press(true);
    ScaleAt(t + 1.0);
    // The button stays down; only the pointer moves.
    in().InjectMouseMove(ScreenOf(5, 3));
    for (int i = 0; i < 30 && popup->pressed; ++i) engine->Step();
    ASSERT_FALSE(popup->pressed);
    double off = Time::time;
    EXPECT_FLOAT_EQ(ScaleAt(off + 0.95), 1.f);
    EXPECT_EQ(ScaleAt(off + 1.45), 0.f);
}
