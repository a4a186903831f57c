#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/render/LiveList.h"

namespace vl {

VL_ENGINE_SYSTEM(AnimationSystem, 60)

void AnimationSystem::OnAfterRoutines() {
    Animation::StepAll(Time::deltaTime);
    Animator::StepAll(Time::deltaTime);
}

double AnimationSystem::SecondsUntilWork() const {
    // An animator steps its state machine every frame, playing or not.
    bool busy = !LiveList<Animator>::Items().empty();
    for (Animation* a : LiveList<Animation>::Items()) busy = busy || a->isPlaying();
    return busy ? 0 : kNoWork;
}

}  // namespace vl
