/*
 * Drives an animator from a voice by pulsing bool parameters and changing its speed. Update picks
 * the pulse or the speed from the source and the current state; ForcePlay repeats a pulse during
 * transitions, and PlayOneShot sets the parameter and clears it at the end of the frame.
 */
#include "interaction/ScriptTalkAnimator.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"

VL_COMPONENT(ScriptTalkAnimator)

void ScriptTalkAnimator::Describe(vl::Describer<ScriptTalkAnimator>& d) {
    d.field("speakSpeed", &ScriptTalkAnimator::speakSpeed);
    d.field("audio", &ScriptTalkAnimator::audio);
    d.message("PlayWrongAni", &ScriptTalkAnimator::PlayWrongAni);
}

void ScriptTalkAnimator::Start() {
    anim = GetComponent<vl::Animator>();
    if (!audio) audio = GetComponent<vl::AudioSource>();
    window.Prepare();
}

void ScriptTalkAnimator::PlayWrongAni() { StartRoutine(ForcePlay("wrong"), "ForcePlay"); }

// The name is taken by value because the coroutine outlives the call that started it.
vl::Routine ScriptTalkAnimator::ForcePlay(std::string objd) {
    co_await PlayOneShot(objd);
    // Tested after each pulse, so at least one is given even when no transition is running.
    while (anim && anim->IsInTransition(0)) {
        co_await vl::Wait(0.2f);
        co_await PlayOneShot(objd);
    }
}

vl::Routine ScriptTalkAnimator::PlayOneShot(std::string paramName) {
    if (!anim) co_return;
    anim->SetBool(paramName, true);
    // Cleared once the frame is over, so the animator has stepped with it set
    // whenever the pulse was given (pulses given in every frame then hold it set).
    co_await vl::EndOfFrame();
    // Tested again, since the reference may have changed while the routine was suspended.
    if (anim) anim->SetBool(paramName, false);
}

void ScriptTalkAnimator::Update() {
    if (!anim) return;
    float dt = vl::Time::deltaTime;
    if (audio && audio->isPlaying()) {
        window.Listen(*audio, dt);
        speakCurrentOffset = window.Move(speakCurrentOffset, speakSpeed, dt, kMaxOffset);
        // The speed is left alone in a frame that pulses "talk". Otherwise it follows the offset:
        // 0 gives 2, and kMaxOffset, 0.5, gives 2.5.
        if (anim->GetCurrentAnimatorStateInfo(0).IsName("mole_idle") && !anim->IsInTransition(0))
            StartRoutine(ForcePlay("talk"), "ForcePlay");
        else
            anim->speed = speakCurrentOffset + 2;
    } else {
        anim->speed = 1;
        StartRoutine(ForcePlay("idle"), "ForcePlay");
    }
}
