/*
 * Exercises the garden's small animations and idle behaviour on stepped time, where each wait is a
 * known number of seconds. Most tests build one object by hand, start it with a touch message,
 * mouse input or a direct call, and step to just before or after the moment something should
 * change. The hint tests load the whole garden instead, because the hint involves the camera, the
 * panel and the child's saved state together.
 */
#include "world/GardenFixture.h"

#include <cmath>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/ui/UIWidget.h"
#include "world/AFKDetector.h"
#include "world/AFKScroll.h"
#include "world/MoleMenuAnimate.h"
#include "world/OnCarpetTouch.h"
#include "world/OnFireTouch.h"
#include "world/ScriptPan.h"

using namespace vl;

namespace {
// The carpet creates its ants itself and hands out no pointers, so they are found by the name that
// instances of the Ant template carry.
std::vector<GameObject*> Ants() {
    std::vector<GameObject*> out;
    for (GameObject* go : GameObject::AllObjects(false))
        if (go->name() == "Ant(Clone)") out.push_back(go);
    return out;
}

// Counts the idle detector's two messages.
class IdleProbe : public Component {
public:
    // The detector sends its messages by name, so these strings are what its two function names
    // have to match.
    static void Describe(Describer<IdleProbe>& d) {
        d.message("Away", &IdleProbe::Away);
        d.message("Back", &IdleProbe::Back);
    }
    void Away() { ++away; }
    void Back() { ++back; }
    int away = 0, back = 0;
};
}  // namespace
VL_COMPONENT(IdleProbe)

class GardenDecor : public EngineTest {
protected:
    InputSystem& in() { return *InputSystem::Current(); }
};

TEST_F(GardenDecor, TwoCarpetTouchesMakeOneSequenceOfOneToThreeAntsOnTheirPaths) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        GameObject* carpet = GameObject::Create("Carpet");
        carpet->transform()->SetPosition({2, -1, 0});
        auto* touch = carpet->AddComponent<OnCarpetTouch>();
        touch->prefabAnt = Resources::Load<Template>("Prefabs/Ant");
        Random::Seed(seed);
        // Draws the number the carpet is going to draw, then seeds again so that it gets the same
        // one. This holds only while the number of ants is the first value the touch takes from
        // Random.
        int expected = Random::Int(1, 3);
        Random::Seed(seed);
        carpet->SendMessage("OnMouseDown");
        engine->StepSeconds(0.1);
        // The second touch comes 0.1 s into the sequence and must be ignored; accepted, it would
        // add ants beyond the expected number.
        carpet->SendMessage("OnMouseDown");
        engine->StepSeconds(0.45);
        EXPECT_EQ(static_cast<int>(Ants().size()), expected) << seed;
        engine->StepSeconds(2.0);  // 2.55 s from the first ant, the last one is at its end
        for (GameObject* ant : Ants()) {
            Vector3 p = ant->transform()->position();
            // The sign of the x scale tells which way an ant walks. From the carpet at (2, -1),
            // one going right ends at (3.2, -1.2) and one going left at (0.8, -0.9).
            float e = ant->transform()->localScale().x < 0 ? -1.f : 1.f;
            EXPECT_NEAR(p.x, 2 + 1.2f * e, 1e-3f) << seed;
            // The carpet shakes along y (0.15 at most) while its ants set off.
            EXPECT_NEAR(p.y, -1 + 0.1f + (e < 0 ? 0.f : -0.3f), 0.16f) << seed;
        }
        // Now 3.05 s after the first touch. The ants had all set off within 0.55 s and live for
        // 2.5 s, so the last one is gone too.
        engine->StepSeconds(0.5);
        EXPECT_TRUE(Ants().empty()) << "each ant goes 2.5 s after it came";
        EXPECT_TRUE(touch->inAnim);
        engine->StepSeconds(3);
        EXPECT_FALSE(touch->inAnim) << "re-armed 3 s after the last ant";
        // The carpet is destroyed and given a frame to disappear, so that the next seed starts
        // with a single carpet.
        Object::Destroy(carpet);
        engine->StepFrames(1);
    }
}

TEST_F(GardenDecor, TheFireRefusesATouchAtTwoSecondsAndFlaresAgainAtThree) {
    GameObject* fire = GameObject::Create("Fire");
    GameObject* sparks = GameObject::Create("Sparks");
    auto* ps = sparks->AddComponent<ParticleSystem>();
    // The particles neither start by themselves nor loop, so isPlaying can be true only because of
    // a touch.
    ps->playOnAwake = false;
    ps->loop = false;
    auto* touch = fire->AddComponent<OnFireTouch>();
    touch->particlesFire = ps;
    fire->SendMessage("OnMouseDown");
    EXPECT_TRUE(ps->isPlaying());
    // Stopped by hand, so that the next checks see a new flare and not the rest of the first one.
    ps->Stop();
    engine->StepSeconds(2);
    fire->SendMessage("OnMouseDown");
    EXPECT_FALSE(ps->isPlaying());
    // This is 3.05 s after the first touch but only 1.05 s after the refused one, so a refused
    // touch must not start the wait again.
    engine->StepSeconds(1.05);
    fire->SendMessage("OnMouseDown");
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(GardenDecor, TheMoleGreetsInOrderAndAMoleWithoutClipsNeverSpins) {
    GameObject* bare = GameObject::Create("BareMole");
    bare->AddComponent<Animation>();
    bare->AddComponent<MoleMenuAnimate>();
    engine->StepFrames(30);  // would never return if the loop did not give the frame back
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "MoleMenuAnimate :: PlayAllAnimations :: BareMole has none of its clips"));

    GameObject* mole = GameObject::Create("Mole");
    GameObject::Create("Mole")->transform()->SetParent(mole->transform());
    auto* anim = mole->AddComponent<Animation>();
    for (const char* c : {"mole_popout", "mole_salute", "mole_popin"})
        anim->AddClip(Resources::Load<AnimationClip>(std::string("anims/") + c), c);
    mole->AddComponent<MoleMenuAnimate>();
    engine->StepFrames(1);
    // The lengths come from the clips themselves, so the test still holds if an animation is made
    // longer. The extra 0.1 s below keeps each check just inside the next clip.
    float out = anim->GetState("mole_popout")->length(), salute = anim->GetState("mole_salute")->length();
    EXPECT_TRUE(anim->IsPlaying("mole_popout"));
    engine->StepSeconds(out + 0.1);
    EXPECT_TRUE(anim->IsPlaying("mole_salute"));
    engine->StepSeconds(salute);
    EXPECT_TRUE(anim->IsPlaying("mole_popin"));
    // Hiding ends the running sequence halfway through, and showing the mole again must start a
    // new one from its first clip.
    mole->SetActive(false);
    mole->SetActive(true);
    engine->StepFrames(1);
    EXPECT_TRUE(anim->IsPlaying("mole_popout")) << "shown again, it greets from the start";
}

TEST_F(GardenDecor, TenIdleSecondsAreReportedOnceAndTheReturnOnce) {
    GameObject* go = GameObject::Create("Idle");
    auto* probe = go->AddComponent<IdleProbe>();
    auto* detector = go->AddComponent<AFKDetector>();
    detector->target = go;
    detector->AFKFunctionName = "Away";
    detector->ComeBackFunctionName = "Back";
    engine->StepSeconds(9.9);
    EXPECT_EQ(probe->away, 0);
    engine->StepSeconds(0.2);
    EXPECT_EQ(probe->away, 1);
    engine->StepSeconds(10);
    EXPECT_EQ(probe->away, 1) << "once per idle spell";
    // Holding the button and letting it go are one return, so Back is expected once for both.
    in().InjectMouseButton(0, true, {100, 100});
    engine->StepSeconds(0.5);
    in().InjectMouseButton(0, false, {100, 100});
    engine->StepSeconds(1);
    EXPECT_EQ(probe->back, 1);
    // Together with the second already stepped, this makes 10.5 s since the release, just past the
    // limit of ten.
    engine->StepSeconds(9.5);
    EXPECT_EQ(probe->away, 2) << "the next spell counts from the release";

    detector->target = nullptr;
    engine->StepSeconds(11);
    EXPECT_EQ(probe->away, 2) << "nothing is sent without a target";
}

TEST_F(GardenDecor, TheIdleSwingGoesAndComesBackAndStopsWhereItIs) {
    GameObject* cam = GameObject::Create("Camera");
    auto* camera = cam->AddComponent<Camera>();
    cam->transform()->SetPosition({10, 0, -10});
    auto* swing = cam->AddComponent<AFKScroll>();
    swing->MainCamera = camera;
    swing->Camera_X_Move = 2;
    swing->Camera_Move_Time = 1;
    // A move of 2 from x 10 would reach 12; the limit cuts it to 11, which is what the first check
    // expects after one Camera_Move_Time.
    swing->MaxDestination = 11;
    swing->AFKDetected();
    engine->StepSeconds(1.0);
    EXPECT_NEAR(cam->transform()->position().x, 11, 0.02f) << "never past MaxDestination";
    engine->StepSeconds(1.0);
    EXPECT_NEAR(cam->transform()->position().x, 10, 0.02f);
    // Two seconds made a full swing out and back. Half a second later the camera is on its way out
    // again, which shows that the swing repeats and that it is stopped in mid-move.
    engine->StepSeconds(0.5);
    swing->ComeBackDetected();
    float stoppedAt = cam->transform()->position().x;
    EXPECT_GT(stoppedAt, 10.1f);
    engine->StepSeconds(2);
    EXPECT_FLOAT_EQ(cam->transform()->position().x, stoppedAt);
}

class GardenHint : public GardenTest {};

TEST_F(GardenHint, TheHintPlaysOnTheFirstTwoVisitsOnly) {
    Box(1);
    for (int counter : {0, 1, 2}) {
        kid->state->menuDaDTutorialPlayed = counter;
        // Clears the flag, so that an update seen after loading comes from the hint and not from
        // an earlier round.
        kid->SetFlagUpdate(KidFlagUpdate::STATE_NONE);
        LoadGarden();
        bool plays = counter <= 1;
        auto* pan = GameObject::Find("Camera")->GetComponent<ScriptPan>();
        EXPECT_EQ(At("UI", "HintPanel")->activeSelf(), plays) << counter;
        EXPECT_EQ(pan->enabled(), !plays) << counter;
        // The visit is counted as soon as the hint appears, not when it ends, so leaving early
        // still uses it up. A garden without a hint must leave both the counter and the flag
        // alone.
        EXPECT_EQ(kid->state->menuDaDTutorialPlayed, plays ? counter + 1 : counter);
        EXPECT_EQ(kid->FlagUpdate(), plays ? KidFlagUpdate::STATE_UPDATE : KidFlagUpdate::STATE_NONE);
        engine->StepSeconds(2);
        if (plays) EXPECT_GT(GameObject::Find("Camera")->transform()->position().x, 1) << "the hint pans by itself";
        // 5.2 s after loading, the hint must have closed its panel, given the pan back to the
        // child and returned the camera to x 0.
        engine->StepSeconds(3.2);
        EXPECT_FALSE(At("UI", "HintPanel")->activeSelf());
        EXPECT_TRUE(pan->enabled());
        EXPECT_NEAR(GameObject::Find("Camera")->transform()->position().x, 0, 1e-3f);
    }
}
