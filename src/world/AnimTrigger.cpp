/*
 * Plays one of two sets of clips, awake or asleep, according to the lock of a node.
 * checkForTriggers applies the lock's state unconditionally, while OnTriggerEnter acts only when
 * lastState differs from it. Both start a delayed routine, which records the new state in
 * lastState after it has started the clips.
 */
#include "world/AnimTrigger.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "world/ScriptMenuExerciseLock.h"

using namespace vl;

void AnimTrigger::Describe(Describer<AnimTrigger>& d) {
    d.field("levelAnimations", &AnimTrigger::levelAnimations);
    d.field("levelAnimator", &AnimTrigger::levelAnimator);
    d.field("animationNames", &AnimTrigger::animationNames);
    d.field("animationAsleepNames", &AnimTrigger::animationAsleepNames);
    d.field("exerciseLock", &AnimTrigger::exerciseLock);
    d.field("camera", &AnimTrigger::camera);
    d.field("exercise", &AnimTrigger::exercise);
    d.field("launchAtStart", &AnimTrigger::launchAtStart);
    d.field("blendAnims", &AnimTrigger::blendAnims);
    d.field("delay", &AnimTrigger::delay);
    d.field("lastState", &AnimTrigger::lastState);
    d.message("checkForTriggers", &AnimTrigger::checkForTriggers);
    d.message("OnTriggerEnter", &AnimTrigger::OnTriggerEnter);
    d.message("PlayAnims", &AnimTrigger::PlayAnims);
    d.message("ResetAnims", &AnimTrigger::ResetAnims);
}
VL_COMPONENT(AnimTrigger)

void AnimTrigger::Start() { checkForTriggers(); }

void AnimTrigger::checkForTriggers() {
    // Without a lock component the decor goes to sleep, as for a locked node.
    if (!exerciseLock || exerciseLock->locked) StartRoutine(ResetAnims(delay), "ResetAnims");
    else StartRoutine(PlayAnims(delay), "PlayAnims");
}

void AnimTrigger::OnTriggerEnter(Collider* other) {
    if (!exerciseLock || !other || !camera || other->gameObject() != camera->gameObject()) return;
    // lastState true means asleep and locked true means it should sleep, so equal values leave
    // nothing to change.
    if (lastState == exerciseLock->locked) return;
    if (exerciseLock->locked) {
        Log::Info("-=-=-=-=-==-== Reset Anim =-=-=--=-==-==");
        StartRoutine(ResetAnims(delay), "ResetAnims");
    } else {
        Log::Info("-=-=-=-=-==-== Play Anim =-=-=--=-==-==");
        StartRoutine(PlayAnims(delay), "PlayAnims");
    }
}

// Returns a pointer into the caller's list, or null for a missing or empty name, so the name lists
// may be shorter than the component lists and a blank entry skips its slot.
const std::string* AnimTrigger::NameAt(const std::vector<std::string>& names, size_t i) {
    if (i >= names.size() || names[i].empty()) return nullptr;
    return &names[i];
}

Routine AnimTrigger::PlayAnims(float startDelay) {
    co_await Wait(startDelay);
    for (size_t i = 0; i < levelAnimations.size(); ++i) {
        const std::string* n = NameAt(animationNames, i);
        Animation* a = levelAnimations[i].get();
        if (!n || !a) continue;
        // Slot 0 always uses Play; with blendAnims on, the later slots use Blend.
        if (i > 0 && blendAnims) a->Blend(*n);
        else a->Play(*n);
    }
    for (size_t i = 0; i < levelAnimator.size(); ++i) {
        // Index i picks from the same name list as above, so name i serves both levelAnimations[i]
        // and levelAnimator[i].
        const std::string* n = NameAt(animationNames, i);
        Animator* a = levelAnimator[i].get();
        if (!n || !a) continue;
        Log::Info("Running " + name() + " name " + *n);
        a->CrossFade(*n, 0);
    }
    lastState = false;
}

Routine AnimTrigger::ResetAnims(float startDelay) {
    co_await Wait(startDelay);
    for (size_t i = 0; i < levelAnimations.size(); ++i) {
        const std::string* n = NameAt(animationAsleepNames, i);
        if (Animation* a = levelAnimations[i].get(); n && a) a->Play(*n);
    }
    for (size_t i = 0; i < levelAnimator.size(); ++i) {
        const std::string* n = NameAt(animationAsleepNames, i);
        if (Animator* a = levelAnimator[i].get(); n && a) a->Play(*n);
    }
    lastState = true;
}
