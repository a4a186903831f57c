/*
 * Plays a particle system and a sound when the object is pressed; OnMouseDown starts Animate each
 * time, and inAnim makes it return at once while an earlier run still waits.
 */
#include "world/OnFireTouch.h"

#include "platform/audio/AudioClip.h"
#include "platform/render/ParticleSystem.h"
#include "world/TempAudio.h"

using namespace vl;

void OnFireTouch::Describe(Describer<OnFireTouch>& d) {
    d.field("particlesFire", &OnFireTouch::particlesFire);
    d.field("audioFire", &OnFireTouch::audioFire);
    d.message("OnMouseDown", &OnFireTouch::OnMouseDown);
    d.message("Animate", &OnFireTouch::Animate);
}
VL_COMPONENT(OnFireTouch)

void OnFireTouch::OnMouseDown() { StartRoutine(Animate(), "Animate"); }

Routine OnFireTouch::Animate() {
    if (inAnim) co_return;
    inAnim = true;
    if (particlesFire) particlesFire->Play();
    // PlayTempAudio accepts a null clip, so no check is needed.
    PlayTempAudio(audioFire);
    co_await Wait(3);
    inAnim = false;
}
