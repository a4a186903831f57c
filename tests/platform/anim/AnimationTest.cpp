/*
 * Plays animation clips on an Animation component and a controller on an Animator, and checks
 * timing, poses, events and transitions by stepping the engine by hand. The Clips fixture puts a
 * probe and an Animation on one object, so clip events reach the probe as messages and a curve can
 * write its level field, while movement is read from the object's local x. Playback moves on as
 * the engine steps, so a test sets up states, layers and queues first, then steps, then checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"
#include "support/EngineFixture.h"

using namespace vl;

namespace {

// Receives what a clip sends. The names given in Describe are how a curve finds level and how an
// event finds OnClipEvent, so they must match the names the clip data uses.
struct ClipProbe : Component {
    static void Describe(Describer<ClipProbe>& d) {
        d.field("level", &ClipProbe::level);
        d.message("OnClipEvent", &ClipProbe::OnClipEvent);
    }
    void OnClipEvent(std::string what) { events.push_back(what + "@" + std::to_string(Time::frameCount)); }
    float level = 0;
    std::vector<std::string> events;
};
VL_COMPONENT(ClipProbe)

}  // namespace

class Clips : public EngineTest {
protected:
    // Clips are added under their own names, so tests ask for "Pop" and not for the resource key.
    // Automatic play is off so that nothing moves before a test starts it. A clip that fails to
    // load is a fatal failure here, and gtest then skips the test body, which relies on all three.
    void SetUp() override {
        EngineTest::SetUp();
        go = GameObject::Create("Sign");
        probe = go->AddComponent<ClipProbe>();
        anim = go->AddComponent<Animation>();
        anim->playAutomatically = false;
        for (const char* key : {"anims/present/Pop", "anims/present/Second", "anims/present/Blink"}) {
            auto clip = Resources::Load<AnimationClip>(key);
            ASSERT_TRUE(clip) << key;
            anim->AddClip(clip, clip->name());
        }
    }
    float x() const { return go->transform()->localPosition().x; }
    GameObject* go = nullptr;
    ClipProbe* probe = nullptr;
    Animation* anim = nullptr;
};

TEST_F(Clips, AnEventFiresOncePerPlayAndPlayingEndsTheFrameAfterTheEnd) {
    // The second round proves that a new Play arms the event again.
    for (int play = 0; play < 2; ++play) {
        probe->events.clear();
        double start = Time::time;
        ASSERT_TRUE(anim->Play("Pop"));
        int framesPlaying = 0;
        bool sawEnd = false;
        // Capped at 60 frames, so a clip that never stops fails at sawEnd and does not hang the
        // test.
        for (int i = 0; i < 60 && !sawEnd; ++i) {
            engine->Step();
            double since = Time::time - start;
            if (anim->IsPlaying("Pop")) {
                ++framesPlaying;
                EXPECT_LT(since, 0.5 - 1e-6);
            } else {
                sawEnd = true;
                EXPECT_NEAR(since, 0.5, 1e-6) << "stops on the first frame at or after its length";
                EXPECT_FLOAT_EQ(x(), 1.f) << "the last pose is the clip's end";
            }
        }
        EXPECT_TRUE(sawEnd);
        EXPECT_EQ(probe->events.size(), 1u) << "play " << play;
        // A frame is 1/60 s, so the 0.5 s clip reaches its end on step 30: steps 1 to 29 see it
        // playing, the 30th sees it stopped.
        EXPECT_EQ(framesPlaying, 29);
    }
}

// What a clip's event does when it plays its own clip again (the next step of a sequence).
struct ClipReplayer : Component {
    static void Describe(Describer<ClipReplayer>& d) { d.message("OnClipEvent", &ClipReplayer::OnClipEvent); }
    // With replays at 1, the first event lowers it to 0 and restarts the clip; the event of that
    // second play finds 0 and returns. Without the counter each play would start the next and Pop
    // would never finish.
    void OnClipEvent(std::string) {
        if (replays-- <= 0) return;
        auto* a = GetComponent<Animation>();
        a->Stop();
        a->Play("Pop");
    }
    int replays = 1;
};
VL_COMPONENT(ClipReplayer)

TEST_F(Clips, AnEventThatPlaysItsOwnClipAgainStartsItOver) {
    go->AddComponent<ClipReplayer>();
    ASSERT_TRUE(anim->Play("Pop"));
    engine->StepSeconds(0.3);
    ASSERT_EQ(probe->events.size(), 1u);
    engine->Step();
    // Pop takes x from 0 to 1 in 0.5 s. Had it simply run on, x would be about 0.63 after 0.317 s;
    // below 0.2 means that less than 0.1 s of the new play has passed.
    EXPECT_LT(x(), 0.2f) << "posed from its start, not from the middle where the event fired";
    engine->StepSeconds(0.3);
    EXPECT_TRUE(anim->IsPlaying("Pop")) << "the second play lasts a whole clip";
    EXPECT_EQ(probe->events.size(), 2u) << "and fires its event again";
    engine->StepSeconds(0.4);
    EXPECT_FALSE(anim->IsPlaying("Pop"));
    EXPECT_FLOAT_EQ(x(), 1.f);
}

TEST_F(Clips, SpeedMinusOneFromTheEndPlaysBackwards) {
    AnimationState* s = anim->GetState("Pop");
    ASSERT_TRUE(s);
    // Set before Play, which keeps the time and speed it finds on the state. The clip starts at
    // 0.5 s and counts down, so its end is time 0, reached within the 0.517 s stepped below.
    s->time = s->length();
    s->speed = -1;
    double start = Time::time;
    anim->Play("Pop");
    engine->Step();
    EXPECT_GT(x(), 0.9f);
    engine->StepSeconds(0.2);
    EXPECT_NEAR(x(), 1.f - 2 * static_cast<float>(Time::time - start), 1e-3f) << "x goes from 1 back to 0 in 0.5 s";
    engine->StepSeconds(0.3);
    EXPECT_FALSE(anim->IsPlaying("Pop"));
    EXPECT_FLOAT_EQ(x(), 0.f);
    EXPECT_EQ(probe->events.size(), 1u) << "the event fires played backwards too";
}

TEST_F(Clips, QueuedClipStartsWhenTheFirstEndsAndLayersDoNotStopEachOther) {
    anim->Play("Pop");
    anim->PlayQueued("Second");
    EXPECT_FALSE(anim->IsPlaying("Second"));
    // At 0.45 s Pop still has 0.05 s to go and the queue waits; at 0.55 s it is over and Second
    // has taken its place.
    engine->StepSeconds(0.45);
    EXPECT_TRUE(anim->IsPlaying("Pop"));
    EXPECT_FALSE(anim->IsPlaying("Second"));
    engine->StepSeconds(0.1);
    EXPECT_FALSE(anim->IsPlaying("Pop"));
    EXPECT_TRUE(anim->IsPlaying("Second"));

    anim->Stop();
    // Play stops clips on the layer it plays on, so Blink must be moved to layer 3 before the
    // others start. StopAll further down ignores layers and ends Blink too.
    anim->GetState("Blink")->layer = 3;
    anim->Play("Blink");
    anim->Play("Pop");
    EXPECT_TRUE(anim->IsPlaying("Blink")) << "another layer keeps playing";
    anim->Play("Second");
    EXPECT_FALSE(anim->IsPlaying("Pop")) << "the same layer stops";
    anim->Play("Pop", PlayMode::StopAll);
    EXPECT_FALSE(anim->IsPlaying("Blink"));
    EXPECT_FALSE(anim->IsPlaying("Second"));
}

TEST_F(Clips, CurvesDriveChildrenStateSpritesAndComponentFields) {
    GameObject* eye = GameObject::Create("Eye");
    eye->transform()->SetParent(go->transform());
    auto* face = eye->AddComponent<SpriteRenderer>();
    anim->Play("Blink");
    engine->StepSeconds(0.25);
    EXPECT_TRUE(eye->activeSelf());
    EXPECT_EQ(face->emoji, "🙂");
    EXPECT_NEAR(eye->transform()->localScale().x, 1.5f, 0.05f);
    EXPECT_NEAR(probe->level, 2.5f, 0.2f);
    // The Animation sits on the parent, so hiding Eye does not halt the clip: the curves go on
    // writing to the hidden child's sprite, and the next pass can show it again.
    engine->StepSeconds(0.5);
    EXPECT_FALSE(eye->activeSelf()) << "the clip hides its child";
    EXPECT_EQ(face->emoji, "😉");
    engine->StepSeconds(0.5);
    EXPECT_TRUE(eye->activeSelf()) << "looping brings it back";
    EXPECT_TRUE(anim->IsPlaying("Blink"));
}

TEST_F(Clips, CrossFadeSampleNamesAndRemoval) {
    anim->Play("Pop");
    engine->StepFrames(3);
    anim->CrossFade("Second", 0.3f);
    engine->Step();
    EXPECT_TRUE(anim->IsPlaying("Pop"));
    EXPECT_TRUE(anim->IsPlaying("Second"));
    // Pop has run for only about 0.42 s by then (3 frames, 1 frame and 0.35 s), short of its 0.5
    // s, so it is the 0.3 s fade that stops it and not its own end.
    engine->StepSeconds(0.35);
    EXPECT_FALSE(anim->IsPlaying("Pop")) << "the faded-out clip stops";

    anim->Stop();
    AnimationState* pop = anim->GetState("Pop");
    // Sample poses the object at once, with no engine step. The state is enabled just around that
    // call, so Pop takes part in the pose but is not left playing. Half of the clip is 0.25 s,
    // where x is 0.5.
    pop->SetNormalizedTime(0.5f);
    pop->enabled = true;
    anim->Sample();
    pop->enabled = false;
    EXPECT_NEAR(x(), 0.5f, 1e-4f) << "posing a frame";

    EXPECT_EQ(anim->clipNames(), (std::vector<std::string>{"Pop", "Second", "Blink"}));
    std::string err;
    EXPECT_FALSE(anim->RemoveClip("Nope", &err));
    EXPECT_NE(err.find("Nope"), std::string::npos);
    EXPECT_TRUE(anim->RemoveClip("Second"));
    EXPECT_EQ(anim->GetClipCount(), 2);
}

class Animators : public EngineTest {};

TEST_F(Animators, ABoolPulseMovesToTheStateAndBackAndTriggersAreUsedOnce) {
    GameObject* mole = GameObject::Create("Mole");
    auto* a = mole->AddComponent<Animator>();
    a->SetController(Resources::Load<AnimatorController>("anims/present/Mole"));
    ASSERT_TRUE(a->controller());
    engine->Step();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.MoleIdle"));
    // The bool is up for a single step: long enough for the move to MoleIn, and down again before
    // MoleIdle returns, so the state is not entered a second time.
    a->SetBool("in", true);
    engine->Step();
    a->SetBool("in", false);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.MoleIn"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("MoleIn"));
    engine->StepSeconds(0.25);
    EXPECT_NEAR(mole->transform()->localPosition().y, 0.5f, 0.05f);
    engine->StepSeconds(0.3);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.MoleIdle"));

    a->SetTrigger("hit");
    engine->Step();
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("MoleHit"));
    EXPECT_FALSE(a->GetBool("hit")) << "a trigger is used by the transition it fires";
    engine->StepSeconds(0.15);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("MoleHit"));

    // A cross-fade of 0 s and a plain Play both switch state at once, so the checks need no step
    // in between.
    a->CrossFade("MoleIn", 0);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("MoleIn"));
    a->Play("MoleIdle");
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).shortName, "MoleIdle");
}

TEST_F(Clips, AQueuedCrossFadeBeginsAsTheCurrentClipNearsItsEnd) {
    anim->Play("Pop");
    anim->CrossFadeQueued("Second", 0.1f);
    // Pop lasts 0.5 s and the fade 0.1 s, so Second is due at 0.4 s: silent at 0.3 s, sharing with
    // Pop at 0.45 s, alone at 0.6 s.
    engine->StepSeconds(0.3);
    EXPECT_FALSE(anim->IsPlaying("Second"));
    engine->StepSeconds(0.15);
    EXPECT_TRUE(anim->IsPlaying("Second")) << "starts 0.1 s before the end of the first";
    EXPECT_TRUE(anim->IsPlaying("Pop"));
    engine->StepSeconds(0.15);
    EXPECT_FALSE(anim->IsPlaying("Pop"));
    EXPECT_TRUE(anim->IsPlaying("Second"));
}
