/*
 * Checks that a talking character starts its clips and voice when told, reports each end once to
 * its delegate, and then goes back to standing. Place loads a character template, hooks a
 * TalkOwner in as delegate and runs one frame; tests then call the StartAnimation methods and
 * step. Ends arrive through AnimEnd, in a later frame or within the call itself when there is no
 * clip to play, and TalkOwner keeps the ids with their frames. Voices are built in code, so their
 * length and loudness are known exactly. Tests clear the list of ends between phases, since the
 * owner keeps adding to it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "interaction/IAnimCharacter.h"
#include "interaction/ScriptAnimCharacter.h"
#include "interaction/ScriptTalk.h"
#include "interaction/ScriptTalkAnimator.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Template.h"
#include "support/EngineFixture.h"

using namespace vl;

namespace {
// Stands in as the delegate. Storing the frame number with each id lets a test check the order of
// reports, that none comes twice, and the very frame in which one came.
class TalkOwner : public Component, public IAnimCharacter {
public:
    static void Describe(Describer<TalkOwner>&) {}
    std::vector<std::pair<int, std::int64_t>> ends;
    void AnimEnd(int animId) override { ends.emplace_back(animId, Time::frameCount); }
    std::vector<int> ids() const {
        std::vector<int> out;
        for (auto& e : ends) out.push_back(e.first);
        return out;
    }
};
VL_COMPONENT(TalkOwner)

constexpr int kRate = 44100;

// Nothing is written into the samples: only the length matters, for example 44100 samples for one
// second.
std::shared_ptr<AudioClip> Silence(const std::string& name, float seconds) {
    return AudioClip::Create(name, static_cast<int>(kRate * seconds), 1, kRate);
}

// A 440 Hz tone whose loudness rises to its middle and falls again.
std::shared_ptr<AudioClip> RiseAndFall(const std::string& name, float seconds) {
    int n = static_cast<int>(kRate * seconds);
    std::vector<float> data(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n);
        // A triangle: 0 at the start, 0.5 at a quarter, 1 in the middle, 0.5 at three quarters,
        // and back towards 0.
        float envelope = t < 0.5f ? t * 2 : (1 - t) * 2;
        data[static_cast<size_t>(i)] = 0.9f * envelope * std::sin(2 * 3.14159265f * 440.f * static_cast<float>(i) / kRate);
    }
    auto clip = AudioClip::Create(name, n, 1, kRate);
    clip->SetData(data, 0);
    return clip;
}
}  // namespace

class TalkingCharacter : public EngineTest {
protected:
    // Returns null if the template cannot be loaded, and then the members below are not set.
    // Callers therefore assert on the result before using them.
    GameObject* Place(const std::string& key) {
        auto t = Resources::Load<Template>(key);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be
        // used in a function that returns one.
        EXPECT_NE(t, nullptr) << key;
        GameObject* go = t ? Object::Instantiate(*t, Vector3{0, 0, 0}) : nullptr;
        if (go) {
            owner = go->AddComponent<TalkOwner>();
            character = go->GetComponent<ScriptAnimCharacter>();
            // Hooked up before the first frame, so no end report can be missed.
            character->animCharacterDelegate = owner;
            anim = go->GetComponent<Animation>();
            source = go->GetComponent<AudioSource>();
        }
        // The host takes up its stand in its first frame, so tests can rely on Standing as soon as
        // Place returns.
        engine->StepFrames(1);
        return go;
    }
    // Both clips have to play at once, which they can because the eye clip runs on a layer of its
    // own.
    bool Standing() const {
        return anim->IsPlaying(character->animationStand) && anim->IsPlaying(character->animationEye);
    }
    TalkOwner* owner = nullptr;
    ScriptAnimCharacter* character = nullptr;
    Animation* anim = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(TalkingCharacter, EveryHostIsTaggedTappableAndHasEveryClipAndSoundItNames) {
    for (const char* key : {"Prefabs/Characters/Mole", "Prefabs/Characters/Squirrel", "Prefabs/Characters/Bird",
                            "Prefabs/Characters/Beaver"}) {
        // Cleared for each host, so the warning check at the end of the loop concerns this host
        // only.
        Log::ClearHistory();
        GameObject* host = Place(key);
        ASSERT_NE(host, nullptr) << key;
        EXPECT_EQ(host->tag(), "Character") << key;
        EXPECT_NE(host->GetComponent<BoxCollider2D>(), nullptr) << key;
        EXPECT_NE(source, nullptr) << key;
        auto* talk = host->GetComponent<ScriptTalk>();
        ASSERT_NE(talk, nullptr) << key;
        for (const std::string* clip :
             {&character->animationStand, &character->animationEye, &character->animationClick,
              &character->animationAppear, &character->animationDisappear, &character->animationHappy,
              &character->animationWrong, &talk->animationBody, &talk->animationMouth})
            EXPECT_NE(anim->GetState(*clip), nullptr) << key << ": " << *clip;
        for (const auto* sound : {&character->soundAppear, &character->soundDisappear, &character->soundHappy,
                                  &character->soundWrong})
            EXPECT_NE(*sound, nullptr) << key;
        EXPECT_NE(host->transform()->Find("Pose/Mouth"), nullptr) << key;
        EXPECT_FALSE(Log::Contains(LogLevel::Warning, "")) << key;
        // Removed before the next round, as each host is placed at the origin.
        Object::DestroyImmediate(host);
    }
}

TEST_F(TalkingCharacter, ATalkHoldsTheStandStillAndEndsOnTheFirstFrameTheVoiceIsSilent) {
    ASSERT_NE(Place("Prefabs/Characters/Mole"), nullptr);
    EXPECT_TRUE(Standing()) << "the host stands from its start";
    EXPECT_EQ(anim->GetState(character->animationEye)->layer, ScriptAnimCharacter::kEyeLayer);

    double start = Time::time;
    // The return value is the length of the voice in seconds, which callers can use for timing.
    EXPECT_FLOAT_EQ(character->StartAnimationTalk(Silence("line", 1.8f)), 1.8f);
    EXPECT_FALSE(anim->IsPlaying(character->animationStand)) << "stopped within the call";
    std::int64_t silentAfter = -1;
    // 150 frames are 2.5 s at 60 frames a second, enough for a 1.8 s voice, and they keep the loop
    // finite if no end is reported.
    for (int frame = 0; frame < 150 && owner->ends.empty(); ++frame) {
        engine->StepFrames(1);
        // Skipped on the frame of the report, because the stand starts again in that same frame.
        if (owner->ends.empty()) {
            EXPECT_FALSE(anim->IsPlaying(character->animationStand));
            EXPECT_FALSE(anim->IsPlaying(character->animationEye));
        }
        // Read after the step, so this is the frame at whose end the source was first seen silent.
        // The character can only notice it in its next update, hence the + 1 below.
        if (silentAfter < 0 && !source->isPlaying()) silentAfter = Time::frameCount;
    }
    // A talk started without an id reports 0.
    ASSERT_EQ(owner->ids(), std::vector<int>{0});
    EXPECT_EQ(owner->ends[0].second, silentAfter + 1) << "reported on the first frame that finds the source silent";
    EXPECT_NEAR(Time::time - start, 1.8, 2.5 / 60);
    EXPECT_TRUE(Standing());
    engine->StepFrames(10);
    EXPECT_EQ(owner->ends.size(), 1u);
}

TEST_F(TalkingCharacter, ReactionsReportTheirEndAtOnceWithoutAClipAndWhenTheirClipStops) {
    ASSERT_NE(Place("Prefabs/Characters/Squirrel"), nullptr);
    // With no clip name there is nothing to wait for, so AnimEnd runs before StartAnimationHappy
    // returns. A delegate has to be ready for that before it makes the call.
    character->animationHappy.clear();
    character->StartAnimationHappy(999);
    EXPECT_EQ(owner->ids(), std::vector<int>{999}) << "within the call";

    owner->ends.clear();
    character->StartAnimationWrong(998);
    EXPECT_TRUE(anim->IsPlaying(character->animationWrong));
    // Stops 0.1 s before the clip's end; the 0.2 s step below then passes it by the same margin.
    engine->StepSeconds(anim->GetState(character->animationWrong)->length() - 0.1);
    EXPECT_TRUE(owner->ends.empty());
    engine->StepSeconds(0.2);
    EXPECT_EQ(owner->ids(), std::vector<int>{998});

    // A tap on the host is its click reaction.
    owner->ends.clear();
    character->gameObject()->SendMessage("OnMouseDown");
    EXPECT_TRUE(anim->IsPlaying(character->animationClick));
    engine->StepSeconds(1);
    EXPECT_EQ(owner->ids(), std::vector<int>{0});
}

TEST_F(TalkingCharacter, ClipNamesTheAnimationLacksAreWarnedAboutOnceAndNeverPlayed) {
    ASSERT_NE(Place("Prefabs/Characters/Beaver"), nullptr);
    Log::ClearHistory();
    // The names are changed after Place, so the host's first frame still used the real clips.
    character->animationStand = "no_stand";
    character->animationHappy = "no_happy";
    auto* talk = character->GetComponent<ScriptTalk>();
    talk->animationMouth = "no_mouth";
    character->StartAnimationHappy(7);
    EXPECT_EQ(owner->ids(), std::vector<int>{7});
    character->StartAnimationTalk(Silence("line", 0.3f), 3);
    engine->StepSeconds(1);
    // A missing clip costs only the picture: both ids are still reported, so a level waiting for
    // them is not left hanging.
    EXPECT_EQ(owner->ids(), (std::vector<int>{7, 3}));
    // A full second of frames gives many chances to repeat a warning, yet each missing name is
    // logged a single time.
    EXPECT_EQ(Log::Count("has no clip named no_stand"), 1u);
    EXPECT_EQ(Log::Count("has no clip named no_mouth"), 1u);
    EXPECT_EQ(Log::Count("has no clip named no_happy"), 1u);
    EXPECT_FALSE(Log::Contains(LogLevel::Error, ""));

    // A character without any clip animation talks and reacts all the same.
    GameObject* bare = GameObject::Create("Bare");
    auto* c = bare->AddComponent<ScriptAnimCharacter>();
    auto* o = bare->AddComponent<TalkOwner>();
    c->animCharacterDelegate = o;
    c->animationStand = "stand";
    c->animationWrong = "wrong";
    // Called before any frame has run for this object, so the character cannot count on an earlier
    // update having prepared it.
    c->StartAnimationWrong(5);
    EXPECT_FLOAT_EQ(c->StartAnimationTalk(Silence("line", 0.2f), 6), 0.2f);
    engine->StepSeconds(0.5);
    EXPECT_EQ(o->ids(), (std::vector<int>{5, 6}));
}

TEST_F(TalkingCharacter, StopTalkEndsTheTalkNextFrameAndAReplacedTalkReportsBothIdsInOrder) {
    ASSERT_NE(Place("Prefabs/Characters/Bird"), nullptr);
    character->StartAnimationTalk(Silence("long", 3.f), 11);
    engine->StepSeconds(0.5);
    character->StopTalk();
    // One frame is enough for both the report and the return to the stand.
    engine->StepFrames(1);
    EXPECT_EQ(owner->ids(), std::vector<int>{11});
    EXPECT_TRUE(Standing());

    owner->ends.clear();
    character->StartAnimationTalk(Silence("first", 1.f), 1);
    engine->StepSeconds(0.5);
    character->StartAnimationTalk(Silence("second", 1.f), 2);
    EXPECT_EQ(character->lastAnimId, 2);
    // The second voice is 0.9 s in, 1.4 s after the first began. A 1 s first voice would have
    // ended by now, so the empty list shows that id 1 is held back.
    engine->StepSeconds(0.9);
    EXPECT_TRUE(owner->ends.empty()) << "the first voice was replaced, not ended";
    engine->StepSeconds(0.2);
    ASSERT_EQ(owner->ids(), (std::vector<int>{1, 2}));
    // Both ids come in the same frame, once the second voice is over, the older one first.
    EXPECT_EQ(owner->ends[0].second, owner->ends[1].second);
}

TEST_F(TalkingCharacter, ARecordingStillDecodingIsWaitedForAndOneNeverReadyEndsWhenPlaybackGivesUp) {
    ASSERT_NE(Place("Prefabs/Characters/Mole"), nullptr);
    // A parent's recording: no samples yet, still loading.
    auto recording = AudioClip::Create("recording", 0, 1, kRate);
    recording->SetLoadState(AudioDataLoadState::Loading);
    // Without samples the length is 0. That does not mean the talk is over, so a caller has to go
    // by isTalking or AnimEnd here, not by the returned time.
    EXPECT_FLOAT_EQ(character->StartAnimationTalk(recording, 4), 0.f);
    EXPECT_TRUE(character->isTalking());
    engine->StepSeconds(0.5);
    EXPECT_TRUE(owner->ends.empty()) << "not ended before its voice was heard";
    EXPECT_FALSE(anim->IsPlaying(character->animationStand));
    // One second of samples arrives and the voice starts only now: it still plays 0.9 s later and
    // has ended after 1.2 s.
    recording->Assign(std::vector<float>(kRate, 0.f), 1, kRate);
    engine->StepSeconds(0.9);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(owner->ends.empty());
    engine->StepSeconds(0.3);
    EXPECT_EQ(owner->ids(), std::vector<int>{4});

    owner->ends.clear();
    auto never = AudioClip::Create("never", 0, 1, kRate);
    never->SetLoadState(AudioDataLoadState::Loading);
    double start = Time::time;
    character->StartAnimationTalk(never, 5);
    while (owner->ends.empty() && Time::time - start < 3) engine->StepFrames(1);
    ASSERT_EQ(owner->ids(), std::vector<int>{5});
    // The limit runs from the call that started the talk. Giving up reports the id like a normal
    // end, so the delegate is not kept waiting.
    EXPECT_NEAR(Time::time - start, ScriptAnimCharacter::kPlayTimeout, 0.05);
    EXPECT_FALSE(character->isTalking());
    EXPECT_TRUE(Standing());
    // Ready at last: it must not start over whatever the level says next.
    never->Assign(std::vector<float>(kRate, 0.f), 1, kRate);
    // The abandoned clip now has samples to play; these frames show that giving up also dropped
    // the request to play it.
    engine->StepSeconds(0.2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(TalkingCharacter, TheMouthFollowsTheLoudnessWithinItsClipAndClosesWhenSilent) {
    ASSERT_NE(Place("Prefabs/Characters/Mole"), nullptr);
    auto* talk = character->GetComponent<ScriptTalk>();
    Transform* mouth = character->transform()->Find("Pose/Mouth");
    ASSERT_NE(mouth, nullptr);
    float length = anim->GetState(talk->animationMouth)->length();
    ASSERT_GT(length, 0.f);
    // Measured before the talk, as the size to compare with and to return to afterwards.
    float closed = mouth->localScale().y;

    float widest = 0, widestScale = 0;
    character->StartAnimationTalk(RiseAndFall("tone", 1.6f), 0);
    while (owner->ends.empty()) {
        engine->StepFrames(1);
        EXPECT_GE(talk->speakCurrentOffset, 0.f);
        // The offset is a position within the mouth clip, so it may not go below 0 or beyond the
        // clip's length, however loud the voice is.
        EXPECT_LE(talk->speakCurrentOffset, length);
        widest = std::max(widest, talk->speakCurrentOffset);
        widestScale = std::max(widestScale, mouth->localScale().y);
        // Checked only while the voice sounds, because the body clip stops with it.
        if (source->isPlaying()) EXPECT_TRUE(anim->IsPlaying(talk->animationBody));
        // Ends the loop if no end is ever reported.
        ASSERT_LT(Time::frameCount, 1000);
    }
    EXPECT_FLOAT_EQ(widest, length) << "a rising voice opens the mouth wide";
    EXPECT_GT(widestScale, closed * 4);
    // The mouth is given one frame after the report to close.
    engine->StepFrames(1);
    EXPECT_EQ(talk->speakCurrentOffset, 0.f);
    EXPECT_FLOAT_EQ(mouth->localScale().y, closed);
    EXPECT_FALSE(anim->IsPlaying(talk->animationBody));
}

TEST_F(TalkingCharacter, TheAnimatorMoleChattersFasterWhileItSpeaksAndIdlesWhenSilent) {
    GameObject* mole = Place("Prefabs/Characters/MoleAnimated");
    ASSERT_NE(mole, nullptr);
    auto* animator = mole->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("mole_idle"));

    // The message form, as scene data and other objects send it.
    ASSERT_TRUE(mole->SendMessage("StartAnimationTalk", Value(RiseAndFall("tone", 2.f))));
    EXPECT_TRUE(source->isPlaying());
    bool talked = false;
    // 100 frames are about 1.7 s at 60 frames a second, so the 2 s voice is still playing
    // throughout.
    for (int frame = 0; frame < 100; ++frame) {
        engine->StepFrames(1);
        // Only a "talk" pulse the animator saw takes it out of "mole_idle".
        if (animator->GetCurrentAnimatorStateInfo(0).IsName("mole_talk") && !animator->IsInTransition(0)) {
            talked = true;
            // The speed is checked only once the talk state is fully entered, as a transition
            // still mixes in the idle state.
            EXPECT_GE(animator->speed, 2.f);
            EXPECT_LE(animator->speed, 2.5f);
        }
    }
    EXPECT_TRUE(talked);
    // Runs to about 3.2 s, well past the end of the voice, so the animator has time to find its
    // way back to idle.
    engine->StepSeconds(1.5);
    ASSERT_FALSE(source->isPlaying());
    // The raised speed applies to the whole animator, so it has to go back to 1 or the idle and
    // reaction states would run fast as well.
    EXPECT_FLOAT_EQ(animator->speed, 1.f);
    EXPECT_FALSE(animator->GetBool("talk"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("mole_idle"));

    mole->SendMessage("PlayWrongAni");
    // The message only asks for the change; the animator needs frames to move into the new state.
    engine->StepFrames(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("mole_wrong"));
    engine->StepSeconds(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("mole_idle"));
}
