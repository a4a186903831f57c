/*
 * Keeps a character moving with a routine that alternates a rest clip with one drawn at random.
 * Start finds the Animation, fills mAnimList from it and only then starts LaunchRandomAnimation,
 * which draws from that list. Without an Animation the loop ends at once.
 */
#include "world/TutorialAnimHandler.h"

#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

using namespace vl;

void TutorialAnimHandler::Describe(Describer<TutorialAnimHandler>& d) {
    d.message("RecoverAnimNames", &TutorialAnimHandler::RecoverAnimNames);
    d.message("LaunchRandomAnimation", &TutorialAnimHandler::LaunchRandomAnimation);
}
VL_COMPONENT(TutorialAnimHandler)

void TutorialAnimHandler::Start() {
    mCharacterAnim = GetComponent<Animation>();
    if (mCharacterAnim)
        if (AnimationState* laugh = mCharacterAnim->GetState(kLaugh)) laugh->wrapMode = WrapMode::Once;
    RecoverAnimNames();
    StartRoutine(LaunchRandomAnimation(), "LaunchRandomAnimation");
}

void TutorialAnimHandler::RecoverAnimNames() {
    mAnimList = mCharacterAnim ? mCharacterAnim->clipNames() : std::vector<std::string>{};
}

Routine TutorialAnimHandler::LaunchRandomAnimation() {
    AudioSource* voice = GetComponent<AudioSource>();
    // One cycle after the other, for the life of the scene.
    while (mCharacterAnim) {
        mCharacterAnim->Play(kStand, PlayMode::StopAll);
        int wait = Random::Int(2, 6);
        if (mAnimList.empty()) {
            Log::Warning("TutorialAnimHandler :: LaunchRandomAnimation :: no clip to draw, trying again in 2 s");
            // This wait also gives up control: without it, an empty list would make the loop spin
            // without end.
            co_await Wait(2);
            RecoverAnimNames();
            continue;
        }
        // The list is not empty here, so with 5 clips the index runs from 0 to 4. The name is
        // copied because RecoverAnimNames may replace the list during a wait.
        std::string drawn = mAnimList[Random::Int(0, static_cast<int>(mAnimList.size()) - 1)];
        co_await Wait(static_cast<float>(wait));
        // The reference is tested again after the waits, as it may have become null meanwhile.
        if (!mCharacterAnim) break;
        AnimationState* state = mCharacterAnim->GetState(drawn);
        if (drawn == kLaugh && state) {
            state->wrapMode = WrapMode::Loop;
            mCharacterAnim->Play(kLaugh, PlayMode::StopAll);
            if (voice) voice->Play();
            // The clip loops for this time, then goes back to Once and its own length is waited
            // below: a 2 s clip makes 3.5 s before the voice is stopped.
            co_await Wait(kLaughTime);
            if (AnimationState* again = mCharacterAnim ? mCharacterAnim->GetState(kLaugh) : nullptr)
                again->wrapMode = WrapMode::Once;
        } else {
            mCharacterAnim->Blend(drawn, 1.f);
        }
        AnimationState* after = mCharacterAnim ? mCharacterAnim->GetState(drawn) : nullptr;
        co_await Wait(after ? after->length() : 0.f);
        if (voice && voice->isPlaying()) voice->Stop();
    }
}
