/*
 * Works on two objects: the start clips and the animation jump use the Animation beside this
 * component, while PlayAnimation and the sound jump use objectAnimated. A missing object or
 * component just skips its step.
 */
#include "interaction/PlayAnimationClip.h"

#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

using namespace vl;

void PlayAnimationClip::Describe(Describer<PlayAnimationClip>& d) {
    d.field("objectAnimated", &PlayAnimationClip::objectAnimated);
    d.field("animsToPlayAtStart", &PlayAnimationClip::animsToPlayAtStart);
    d.message("PlayAnimation", &PlayAnimationClip::PlayAnimation);
    d.message("FastForward", &PlayAnimationClip::FastForward);
}
VL_COMPONENT(PlayAnimationClip)

void PlayAnimationClip::Start() {
    auto* anim = GetComponent<Animation>();
    if (!anim) return;
    for (const auto& clip : animsToPlayAtStart) anim->Blend(clip, 1.f);
}

void PlayAnimationClip::PlayAnimation(std::shared_ptr<AnimationClip> animationClip) {
    if (!animationClip || !objectAnimated) return;
    // Only the clip's name is passed on, so the target's Animation has to know a clip by that
    // name.
    if (auto* anim = objectAnimated->GetComponent<Animation>()) anim->Play(animationClip->name());
}

void PlayAnimationClip::FastForward() {
    // Several clips may be playing at once after the blends in Start, so each one is moved.
    if (auto* anim = GetComponent<Animation>())
        for (const std::string& clip : anim->clipNames())
            if (anim->IsPlaying(clip)) anim->GetState(clip)->SetNormalizedTime(kFastForwardTime);
    if (!objectAnimated) return;
    auto* source = objectAnimated->GetComponent<AudioSource>();
    if (!source) return;
    if (!source->clip) {
        Log::Warning("PlayAnimationClip :: FastForward: the audio source of " + objectAnimated->name() + " has no clip");
        return;
    }
    // The animation takes a fraction, the source a time: a clip of length 10 jumps to 9.
    source->SetTime(kFastForwardTime * source->clip->length());
}
