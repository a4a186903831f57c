/*
 * Steps the tweens after the routines and asks for the next frame at once while any run.
 */
#include "platform/anim/TweenSystem.h"

#include "platform/anim/Tween.h"

namespace vl {

VL_ENGINE_SYSTEM(TweenSystem, 50)

TweenSystem::~TweenSystem() { Tween::StopAll(); }

void TweenSystem::OnAfterRoutines() { Tween::StepAll(); }

double TweenSystem::SecondsUntilWork() const { return Tween::AnyRunning() ? 0 : kNoWork; }

}  // namespace vl
