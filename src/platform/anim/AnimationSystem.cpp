#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"

namespace vl {

VL_ENGINE_SYSTEM(AnimationSystem, 60)

void AnimationSystem::OnAfterRoutines() {
    Animation::StepAll(Time::deltaTime);
    Animator::StepAll(Time::deltaTime);
}

}  // namespace vl
