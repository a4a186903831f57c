/*
 * Reads keyed curves from JSON and evaluates them at chosen times, then lets a spring pull an
 * object to its target over engine steps. The curve checks need no engine; the spring moves only
 * as the fixture's engine steps.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/SpringPosition.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/EngineFixture.h"

using namespace vl;

TEST(Curves, KeyedCurvesFromDataEvaluateAtATime) {
    struct Case { const char* json; float t; float want; };
    // Pairs are joined by straight lines, and times outside the keys hold the nearest end value (5
    // gives 10, -1 gives 0) unless postWrap says otherwise: 1.25 loops to 0.25 or bounces back to
    // 0.75. Flat tangents give t*t*(3-2t), so 0.25 yields 0.0625 * 2.5 = 0.15625.
    const Case cases[] = {
        {R"([[0, 0], [1, 10]])", 0.25f, 2.5f},
        {R"([[0, 0], [1, 10]])", 5.f, 10.f},
        {R"([[0, 0], [1, 10]])", -1.f, 0.f},
        {R"([[0, 0], [1, 10], [2, 0]])", 1.5f, 5.f},
        {R"({"keys": [[0, 0], [1, 1]], "postWrap": "loop"})", 1.25f, 0.25f},
        {R"({"keys": [[0, 0], [1, 1]], "postWrap": "pingPong"})", 1.25f, 0.75f},
        {R"([{"time": 0, "value": 0, "outTangent": 0}, {"time": 1, "value": 1, "inTangent": 0}])", 0.5f, 0.5f},
        {R"([{"time": 0, "value": 0, "outTangent": 0}, {"time": 1, "value": 1, "inTangent": 0}])", 0.25f, 0.15625f},
        {R"({"keys": [[0, 0], [1, 2], [2, 0]], "smooth": true})", 1.f, 2.f},
    };
    for (const auto& c : cases) {
        AnimationCurve curve;
        std::string err;
        ASSERT_TRUE(AnimationCurve::FromJson(nlohmann::json::parse(c.json), curve, &err)) << c.json << ": " << err;
        EXPECT_NEAR(curve.Evaluate(c.t), c.want, 1e-4f) << c.json << " at " << c.t;
    }
    AnimationCurve bad;
    std::string err;
    // A key needs both a time and a value; a lone number is refused with a reason.
    EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(R"([[0]])"), bad, &err));
    EXPECT_FALSE(err.empty());
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 1, 2, 3).lastTime(), 2.f);
}

class Springs : public EngineTest {};

TEST_F(Springs, ASpringReachesItsTargetAndTellsItsHandlers) {
    GameObject* g = GameObject::Create("Wheel");
    auto* sp = SpringPosition::Begin(g, {0, 300, 0}, 5);
    int done = 0;
    sp->onFinished.Add([&] { ++done; });
    engine->StepSeconds(0.2);
    float early = g->transform()->localPosition().y;
    EXPECT_GT(early, 100.f);
    EXPECT_LT(early, 300.f);
    EXPECT_FLOAT_EQ(sp->target.y, 300.f) << "the spring's target can be read while it moves";
    // Long enough for the spring to settle, which must put the object on the target, call the
    // handlers once and switch the component off.
    engine->StepSeconds(5);
    EXPECT_TRUE(g->transform()->localPosition() == Vector3(0, 300, 0));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(sp->enabled());
}
