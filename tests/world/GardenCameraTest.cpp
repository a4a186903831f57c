/*
 * Drives the garden camera with injected mouse input and stepped frames, and checks where it comes
 * to rest. Drags move it through ScriptPan, a release starts a glide to a stop, and the arrows
 * move it one stop at a time; all of them act on the same camera position, so several tests check
 * which one wins. The light tests need no scene: they build a row of stops, some of them locked,
 * and ask ScriptDayNightCycle for the colour at a given camera position.
 */
#include "world/GardenFixture.h"

#include "platform/render/Light.h"
#include "platform/ui/UIWidget.h"
#include "world/MenuArrowManager.h"
#include "world/ScriptDayNightCycle.h"
#include "world/ScriptPan.h"

using namespace vl;

// The pan fixture: stops at x 0, 10 and 20, the camera on the middle one.
class GardenCamera : public GardenTest {
protected:
    // The base set-up must run first, since it provides the engine. The pointers are taken after
    // two frames and belong to the scene loaded here.
    void SetUp() override {
        GardenTest::SetUp();
        ASSERT_TRUE(engine->LoadScene("PanFixture"));
        engine->StepFrames(2);
        cam = GameObject::Find("Camera");
        pan = cam->GetComponent<ScriptPan>();
        left = GameObject::Find("ArrowLeft")->GetComponent<MenuArrowManager>();
        right = GameObject::Find("ArrowRight")->GetComponent<MenuArrowManager>();
    }
    float x() const { return cam->transform()->position().x; }
    // Moves the camera without a drag or a glide, then gives the scripts two frames to notice, for
    // example to show or hide the arrows.
    void Place(float at) {
        cam->transform()->SetPosition({at, 0, -10});
        engine->StepFrames(2);
    }
    static Vector2 Center() { return {640, 400}; }
    // Presses, then sets the mean step the release will read.
    void PressWithSteps(std::vector<Vector3> steps) {
        in().InjectMouseButton(0, true, Center());
        engine->StepFrames(1);
        // The steps go in after the press has had its frame, because a press starts from an empty
        // list, and before the release, which reads their mean.
        pan->previousPosArray = std::move(steps);
        in().InjectMouseButton(0, false, Center());
        engine->StepFrames(1);
    }
    // An arrow has two parts, the widget and its picture, and counts as shown only if both are
    // enabled.
    static bool Shown(MenuArrowManager* a) { return a->GetComponent<UIWidget>()->enabled() && a->arrow->enabled(); }
    void TapArrow(MenuArrowManager* a) {
        // The arrows lie 555 pixels to either side of Center, so a drag that starts at Center does
        // not begin on one of them.
        Vector2 at = a == right ? Vector2{1195, 400} : Vector2{85, 400};
        in().InjectMouseButton(0, true, at);
        engine->StepFrames(2);
        in().InjectMouseButton(0, false, at);
        engine->StepFrames(2);
    }

    GameObject* cam = nullptr;
    ScriptPan* pan = nullptr;
    MenuArrowManager* left = nullptr;
    MenuArrowManager* right = nullptr;
};

TEST_F(GardenCamera, ADragPastTheEdgeTakesEighteenPercentOfTheUnclampedPosition) {
    Place(0);
    in().InjectMouseButton(0, true, Center());
    engine->StepFrames(1);
    // 200 pixels are 2.5 world units: the camera wants to go 2.5 left of the box.
    in().InjectMouseMove({840, 400});
    engine->StepFrames(1);
    // In one frame the camera covers 0.3 of the way to where the drag wants it: -2.5 * 0.3 =
    // -0.75. Past the edge only 18 percent of that counts, -0.135, and the other 82 percent comes
    // from the edge of the box, so the camera gives way a little instead of stopping dead.
    float next = -2.5f * 0.3f;
    float expected = next * 0.18f + pan->boxMin.x * 0.82f;
    EXPECT_NEAR(x(), expected, 1e-3f);
    in().InjectMouseButton(0, false, {840, 400});
    engine->StepFrames(1);
}

TEST_F(GardenCamera, AReleaseGlidesToTheStopNearestSixMeanStepsAhead) {
    struct Row {
        float from;
        std::vector<Vector3> steps;
        float target;
        float speed;
        bool flick;
    };
    // The first row looks six steps of 2 ahead: 0 + 12 = 12, whose nearest stop is 10. The speed
    // is 5 divided by the distance to go, 5 / 10 = 0.5, and 5 / 4 = 1.25 in the last row. On the
    // stop itself the distance is 0, and the speed must be the maximum and not the result of a
    // division by zero.
    for (const Row& r : {Row{0, {{2, 0, 0}, {2, 0, 0}}, 10, 0.5f, true},        // a flick: 10 units away
                         Row{9, {{0.1f, 0, 0}}, 10, ScriptPan::kMaxLerpSpeed, false},  // slow, 1 unit: 5 clamped
                         Row{10, {{0, 0, 0}}, 10, ScriptPan::kMaxLerpSpeed, false},  // already on its stop
                         Row{4, {{0, 0, 0}}, 0, 1.25f, false}}) {                    // a tap re-centres
        Place(r.from);
        PressWithSteps(r.steps);
        ASSERT_TRUE(pan->isSliding) << r.from;
        EXPECT_FLOAT_EQ(pan->targetPos.x, r.target) << r.from;
        EXPECT_NEAR(pan->lerpSpeed, r.speed, 1e-4f) << r.from;
        // The pan points at one of its own two curves, so comparing addresses tells which one was
        // chosen.
        EXPECT_EQ(pan->usedCurve, r.flick ? &pan->lerpCurve : &pan->sineCurve) << r.from;
        engine->StepSeconds(3);
        // The camera must land on the stop exactly; a remainder would add up over several glides.
        EXPECT_FLOAT_EQ(x(), r.target) << r.from;
        EXPECT_FALSE(pan->isSliding);
    }
}

TEST_F(GardenCamera, AReleaseWithoutAPhysicsStepSinceThePressDoesNotGlide) {
    Place(4);
    // Frames are shorter than physics steps: some release frames have no step before them.
    int withoutStep = 0;
    for (int i = 0; i < 12; ++i) {
        in().InjectMouseButton(0, true, Center());
        engine->StepFrames(1);
        in().InjectMouseButton(0, false, Center());
        engine->StepFrames(1);
        // The list is filled by physics steps, so an empty one after the release means that none
        // ran while the button was down. There is then no mean step to read, and the camera must
        // stay at 4.
        if (pan->previousPosArray.empty()) {
            ++withoutStep;
            EXPECT_FALSE(pan->isSliding);
            EXPECT_FLOAT_EQ(x(), 4);
        } else {
            // A step did run and a glide began. It is stopped by hand and the camera put back, so
            // that each round starts at rest from 4.
            pan->isSliding = false;
        }
        cam->transform()->SetPosition({4, 0, -10});
        engine->StepFrames(1 + i % 6);  // shifts the next release against the steps
    }
    // Without at least one release of the kind under test, the loop above would pass without
    // checking anything.
    EXPECT_GT(withoutStep, 0);
}

TEST_F(GardenCamera, ADragBelowTheFrictionDoesNotMoveTheCamera) {
    in().InjectMouseButton(0, true, Center());
    engine->StepFrames(1);
    // At 80 pixels to the unit, 60 pixels are 0.75 units and must not move the camera. The next
    // move brings the finger to 260 pixels, 3.25 units, which is enough.
    in().InjectMouseMove({700, 400});  // 0.75 world units
    engine->StepFrames(1);
    EXPECT_FLOAT_EQ(x(), 10);
    in().InjectMouseMove({900, 400});
    engine->StepFrames(1);
    EXPECT_LT(x(), 10) << "the landscape follows the finger, the camera goes the other way";
    in().InjectMouseButton(0, false, {900, 400});
    engine->StepSeconds(3);
}

TEST_F(GardenCamera, TheArrowsStepToTheNextStopAndHideAtTheEnds) {
    EXPECT_TRUE(Shown(left));
    EXPECT_TRUE(Shown(right));
    TapArrow(left);
    engine->StepSeconds(1);
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_FALSE(Shown(left));
    EXPECT_TRUE(Shown(right));
    // The arrow switches the pan off during its move so that the two do not pull the camera at
    // once; it must be usable again afterwards.
    EXPECT_TRUE(pan->enabled()) << "the pan is back 0.2 s after the move";

    Place(10);
    TapArrow(right);
    engine->StepSeconds(1);
    EXPECT_FLOAT_EQ(x(), 20);
    EXPECT_FALSE(Shown(right));
    EXPECT_TRUE(Shown(left));

    // Beyond the last stop both arrows lead back to 20, so a camera that is out of range can
    // return with either.
    Place(30);
    EXPECT_FLOAT_EQ(right->GetNextPosX(), 20) << "past the last stop the right arrow comes back";
    EXPECT_FLOAT_EQ(left->GetNextPosX(), 20);
    // The nearest stop is 20, which is 1480 away and beyond the search limit of 1000.
    Place(1500);
    EXPECT_FLOAT_EQ(left->GetCurrentPos(), 0) << "farther than 1000 from every stop counts as stop 0";
}

TEST_F(GardenCamera, AnArrowTappedRightAfterADragWinsOverTheGlide) {
    in().InjectMouseButton(0, true, Center());
    engine->StepFrames(1);
    // The finger goes 200 pixels to the left, so the camera goes right and the release starts a
    // glide. The arrow is tapped while that glide is fresh; if both went on, the camera could end
    // on the glide's stop or between two stops.
    for (int px = 640; px >= 440; px -= 20) {
        in().InjectMouseMove({static_cast<float>(px), 400});
        engine->StepFrames(1);
    }
    in().InjectMouseButton(0, false, {440, 400});
    engine->StepFrames(1);
    ASSERT_GT(x(), 10);
    TapArrow(right);
    engine->StepSeconds(1.5);
    EXPECT_FLOAT_EQ(x(), 20);
    EXPECT_FALSE(pan->isSliding);
}

TEST_F(GardenCamera, AnArrowIgnoresTapsWhileTheCameraMoves) {
    // The two clicks come with no frame between them, so the second must be refused although the
    // camera has not visibly moved yet.
    right->OnClick();
    right->OnClick();
    engine->StepSeconds(1);
    EXPECT_FLOAT_EQ(x(), 20) << "one stop, not two";
}

// The light between stops at x 0, 10, 20, ...
class GardenLight : public EngineTest {
protected:
    // Builds stops 10 units apart, in path order, and locks those listed. A locked stop has the
    // night colour and an open one the day colour, so a test chooses its colours by choosing the
    // locked stops.
    ScriptDayNightCycle* Cycle(int stops, std::initializer_list<int> lockedStops) {
        GameObject* go = GameObject::Create("Camera");
        auto* cycle = go->AddComponent<ScriptDayNightCycle>();
        cycle->nightLight = night;
        for (int i = 0; i < stops; ++i) {
            GameObject* s = GameObject::Create("Stop" + std::to_string(i));
            s->transform()->SetPosition({10.f * i, 0, 0});
            auto* lock = s->AddComponent<ScriptMenuExerciseLock>();
            lock->locked = std::find(lockedStops.begin(), lockedStops.end(), i) != lockedStops.end();
            cycle->path.push_back(s->transform());
        }
        return cycle;
    }
    static Color Mix(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static void ExpectColor(Color got, Color want) {
        // Prints both colours in full when a channel differs, since one failing channel says
        // little by itself.
        SCOPED_TRACE(testing::Message() << got.r << " " << got.g << " " << got.b << " " << got.a << " / " << want.r << " "
                                        << want.g << " " << want.b << " " << want.a);
        EXPECT_NEAR(got.r, want.r, 1e-5f);
        EXPECT_NEAR(got.g, want.g, 1e-5f);
        EXPECT_NEAR(got.b, want.b, 1e-5f);
        EXPECT_NEAR(got.a, want.a, 1e-5f);
    }
    Color night{0.2f, 0.25f, 0.6f, 1};
    Color day = ScriptDayNightCycle::kDayLight;
};

TEST_F(GardenLight, TheWorkedExamplesGiveTheirExactColours) {
    Color c;
    // Between stop 2 at x 20 and stop 3 at x 30 the camera is 3 / 10 of the way, and the
    // percentage is that share less 0.1, so 0.2. Stop 2 is locked, so the blend goes from night to
    // day.
    auto* five = Cycle(5, {2});
    ASSERT_TRUE(five->Compute({23, 0, 0}, c));
    EXPECT_NEAR(five->percentage, 0.2f, 1e-5f);
    ExpectColor(c, Mix(night, day, 0.2f));

    // Stop 4 is nearer to 37, but the blend is measured from the lower stop: 7 / 10 - 0.1 = 0.6,
    // from day at stop 3 to night at stop 4.
    auto* six = Cycle(6, {4});
    ASSERT_TRUE(six->Compute({37, 0, 0}, c));
    EXPECT_NEAR(six->percentage, 0.6f, 1e-5f) << "A = stop 3 and B = stop 4 after the swap";
    ExpectColor(c, Mix(day, night, 0.6f));

    // On the first stop the share is 0, so the percentage is -0.1. The colour must be clamped to
    // that of the stop, as a blend at -0.1 would overshoot the night colour.
    auto* first = Cycle(3, {0});
    ASSERT_TRUE(first->Compute({0, 0, 0}, c));
    EXPECT_NEAR(first->percentage, -0.1f, 1e-5f);
    ExpectColor(c, night);  // a camera on A has A's colour
}

TEST_F(GardenLight, WithoutAPairOfStopsTheLightIsKept) {
    GameObject* lightObject = GameObject::Create("Light");
    auto* light = lightObject->AddComponent<Light>();
    light->color = {0.5f, 0.5f, 0.5f, 1};
    auto* one = Cycle(1, {0});
    one->ambientLight = light;
    engine->StepFrames(2);
    ExpectColor(light->color, {0.5f, 0.5f, 0.5f, 1});
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "ScriptDayNightCycle :: fewer than two stops, the light is kept"));

    // Both stops stay at the origin, where the camera is. The gap between them is 0, so no share
    // can be computed, and Compute reports this by returning false.
    auto* twins = Cycle(0, {});
    for (int i = 0; i < 2; ++i) {
        GameObject* s = GameObject::Create("Twin");
        twins->path.push_back(s->transform());
    }
    Color c;
    EXPECT_FALSE(twins->Compute({0, 0, 0}, c)) << "two stops on the camera: no blend";
}
