/*
 * Starts tweens on an object, steps the engine and checks where the object ends up and which
 * messages it sent. The Tweens fixture puts a probe on the moving object: completion and update
 * messages are found by name and recorded there, so a test can tell a finished tween from a
 * stopped or replaced one. Tweens advance with the engine's steps, whereas stopping one takes
 * effect at once. The easing functions are checked alone, without an engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/Easing.h"
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

using namespace vl;

namespace {

// Messages reach these methods through the names given in Describe, so a name passed to OnComplete
// or OnUpdate must be one of them. ArrivedWith writes its argument into the record, which shows
// that the value sent with the message arrived.
struct TweenProbe : Component {
    static void Describe(Describer<TweenProbe>& d) {
        d.message("Arrived", &TweenProbe::Arrived);
        d.message("ArrivedWith", &TweenProbe::ArrivedWith);
        d.message("UpdateAnim", &TweenProbe::UpdateAnim);
    }
    void Arrived() { calls.push_back("Arrived"); }
    void ArrivedWith(bool b) { calls.push_back(b ? "ArrivedWith(true)" : "ArrivedWith(false)"); }
    void UpdateAnim(float v) { values.push_back(v); }
    std::vector<std::string> calls;
    std::vector<float> values;
};
VL_COMPONENT(TweenProbe)

bool Close(const Vector3& a, const Vector3& b, float tol = 1e-4f) { return (a - b).magnitude() <= tol; }

}  // namespace

class Tweens : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        go = GameObject::Create("Mover");
        probe = go->AddComponent<TweenProbe>();
    }
    GameObject* go = nullptr;
    TweenProbe* probe = nullptr;
};

TEST_F(Tweens, DefaultMoveEndsExactlyOnTheFirstFrameAtOrAfterItsTimeAndCompletesOnce) {
    double start = Time::time;
    Tween::MoveTo(go, {4, 2, 0}).OnComplete("Arrived");
    Vector3 halfway;
    bool sawHalf = false;
    // No duration is given, so the default of 1 s applies. The 1e-6 absorbs rounding in the summed
    // frame times; without it the last frame could count as early and fail the check inside the
    // loop.
    while (Time::time - start < 1.0 - 1e-6) {
        engine->Step();
        if (Time::time - start < 1.0 - 1e-6) {
            EXPECT_FALSE(go->transform()->position() == Vector3(4, 2, 0)) << "arrived early at " << Time::time - start;
            EXPECT_TRUE(probe->calls.empty());
        }
        if (!sawHalf && Time::time - start >= 0.5 - 1e-6) { halfway = go->transform()->position(); sawHalf = true; }
    }
    EXPECT_TRUE(go->transform()->position() == Vector3(4, 2, 0));
    // Ease-out exponential covers most of the way in the first half.
    EXPECT_NEAR(halfway.x, 4 * (1 - std::pow(2.f, -5.f)), 0.02f);
    // Ten more frames would reveal a second completion or a tween that stayed registered.
    engine->StepFrames(10);
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Arrived"});
    EXPECT_EQ(Tween::Count(go), 0);
}

TEST_F(Tweens, ANewTweenOnThePropertyReplacesTheOldWithoutItsCompletionWhileOtherAxesRunOn) {
    Tween::MoveTo(go, {5, 0, 0}, 1).OnComplete("Arrived");
    engine->StepFrames(5);
    // The null target sends the message to the tweened object itself, where the probe sits.
    Tween::MoveTo(go, {-1, 0, 0}, 0.5f).OnComplete("ArrivedWith", nullptr, Value(true));
    // Runs past the 1 s of the replaced tween as well, so had it survived it would have pulled x
    // to 5 or added "Arrived" to the record.
    engine->StepSeconds(1.5);
    EXPECT_TRUE(Close(go->transform()->position(), {-1, 0, 0}));
    EXPECT_EQ(probe->calls, std::vector<std::string>{"ArrivedWith(true)"});

    // x alone and y alone share the object without replacing each other.
    probe->calls.clear();
    Tween::MoveX(go, 3, 0.5f).OnComplete("Arrived");
    Tween::MoveY(go, 7, 0.5f).OnComplete("Arrived");
    engine->StepSeconds(0.6);
    EXPECT_TRUE(Close(go->transform()->position(), {3, 7, 0}));
    EXPECT_EQ(probe->calls.size(), 2u);
}

TEST_F(Tweens, StopByNameStopsOnlyThatTweenAndStopAllCanComplete) {
    GameObject* other = GameObject::Create("Other");
    Tween::ScaleTo(go, {2, 2, 2}, 1).Name("popWord");
    Tween::ScaleTo(other, {3, 3, 3}, 1).Name("grow");
    engine->StepFrames(3);
    Tween::StopByName("popWord");
    // Taken right after the stop, with no step between, so any later change means that popWord is
    // still running. The 1.2 s below outlast both 1 s tweens, and the one named grow must still
    // finish.
    Vector3 frozen = go->transform()->localScale();
    engine->StepSeconds(1.2);
    EXPECT_TRUE(go->transform()->localScale() == frozen);
    EXPECT_TRUE(Close(other->transform()->localScale(), {3, 3, 3}));

    Tween::MoveTo(go, {1, 1, 0}, 2).OnComplete("Arrived");
    engine->StepFrames(2);
    Tween::Stop(go);
    EXPECT_TRUE(probe->calls.empty()) << "a stop without completion sends nothing";
    Tween::MoveTo(go, {1, 1, 0}, 2).OnComplete("Arrived");
    engine->StepFrames(2);
    // Passing true jumps to the end value and sends the completion at once, without a step. The
    // single "Arrived" also proves that the plain stop above never sent its own.
    Tween::Stop(go, true);
    EXPECT_TRUE(go->transform()->position() == Vector3(1, 1, 0));
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Arrived"});
}

TEST_F(Tweens, ATweenOnADestroyedObjectStopsSilently) {
    // The completion goes to a separate object, which outlives the destroyed one and could still
    // hear a message sent by mistake.
    GameObject* listener = GameObject::Create("Listener");
    auto* heard = listener->AddComponent<TweenProbe>();
    Tween::MoveTo(go, {3, 0, 0}, 0.5f).OnComplete("Arrived", listener);
    engine->StepFrames(3);
    Object::Destroy(go);
    engine->StepSeconds(1);
    EXPECT_EQ(Tween::Count(), 0);
    EXPECT_TRUE(heard->calls.empty());
    EXPECT_FALSE(Log::Contains(LogLevel::Error, ""));
}

TEST_F(Tweens, APathPassesItsMiddlePointAndCanJoinFromTheCurrentPosition) {
    std::vector<Vector3> path = {{0, 0, 0}, {2, 3, 0}, {4, 0, 0}};
    Tween::MoveOnPath(go, path, 2).Ease(Ease::Linear);
    engine->StepSeconds(1.0);
    EXPECT_TRUE(Close(go->transform()->position(), {2, 3, 0}, 1e-3f)) << go->transform()->position().x;
    engine->StepSeconds(1.1);
    EXPECT_TRUE(Close(go->transform()->position(), {4, 0, 0}));

    go->transform()->SetPosition({-4, 0, 0});
    // The path becomes -4, 0, 4, so half the time is at 0. Without the joined point it would run
    // from 0 to 4 and be at 2.
    Tween::MoveOnPath(go, {{0, 0, 0}, {4, 0, 0}}, 1).Ease("linear").MoveToPath();
    engine->StepSeconds(0.5);
    EXPECT_NEAR(go->transform()->position().x, 0, 1e-3f) << "joining adds the current position as the first point";
}

TEST_F(Tweens, ValuesRotationsAlphaAndInstantTweens) {
    Tween::ValueTo(go, 0, 255, 0.2f).Ease("linear").OnUpdate("UpdateAnim");
    engine->StepSeconds(0.3);
    ASSERT_FALSE(probe->values.empty());
    EXPECT_TRUE(std::is_sorted(probe->values.begin(), probe->values.end()));
    EXPECT_FLOAT_EQ(probe->values.back(), 255.f);

    // RotateBy counts in full turns: 0.5 is 180 degrees.
    Tween::RotateBy(go, {0, 0, 0.5f}, 0.5f);
    engine->StepSeconds(0.6);
    EXPECT_NEAR(go->transform()->eulerAngles().z, 180, 0.01f);

    GameObject* child = GameObject::Create("Sticker");
    child->transform()->SetParent(go->transform());
    auto* sprite = child->AddComponent<SpriteRenderer>();
    // The tweened object has no sprite of its own; the one on its child must fade.
    Tween::FadeTo(go, 0, 0.6f);
    engine->StepSeconds(0.7);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.f) << "an alpha tween reaches the drawn children";

    // A tween of 0 s still needs one engine step to land and send its completion.
    Tween::ScaleTo(go, {0, 0, 0}, 0).OnComplete("Arrived");
    engine->Step();
    EXPECT_TRUE(go->transform()->localScale() == Vector3(0, 0, 0));
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Arrived"});
}

TEST(Easings, NamesAndShapes) {
    struct Case { const char* name; float t; float want; };
    // Names match whatever their case, with or without the "ease" prefix or underscores. The
    // middle values follow the power: 0.5 cubed is 0.125, 0.5 squared is 0.25.
    const Case cases[] = {
        {"linear", 0.25f, 0.25f},        {"easeOutExpo", 1.f, 1.f},       {"easeOutExpo", 0.f, 0.f},
        {"easeinoutexpo", 0.5f, 0.5f},   {"easeInOutCubic", 0.5f, 0.5f},  {"easeInCubic", 0.5f, 0.125f},
        {"InOutSine", 0.5f, 0.5f},       {"easeInCirc", 1.f, 1.f},        {"easeOutBack", 1.f, 1.f},
        {"spring", 1.f, 1.f},            {"easeOutBounce", 1.f, 1.f},     {"ease_in_quad", 0.5f, 0.25f},
    };
    for (const auto& c : cases) {
        Ease e;
        ASSERT_TRUE(Easing::FromName(c.name, e)) << c.name;
        EXPECT_NEAR(Easing::Evaluate(e, c.t), c.want, 1e-4f) << c.name << " at " << c.t;
    }
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, Easing::Evaluate(Ease::OutBack, i / 100.f));
    EXPECT_GT(peak, 1.05f) << "ease-out back overshoots";
    // Cleared first, so the warning found below comes from this Parse, which falls back to OutExpo
    // for a name it does not know.
    Log::ClearHistory();
    EXPECT_EQ(Easing::Parse("wobbly"), Ease::OutExpo);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "wobbly"));
}
