/*
 * Sets the object's active state once, at Start, so an unlock that comes later does not change it
 * here.
 */
#include "world/DisableOnExerciseLocked.h"

#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"

using namespace vl;

void DisableOnExerciseLocked::Describe(Describer<DisableOnExerciseLocked>& d) {
    d.field("exerciseID", &DisableOnExerciseLocked::exerciseID);
    d.field("disableIfUnlock", &DisableOnExerciseLocked::disableIfUnlock);
}
VL_COMPONENT(DisableOnExerciseLocked)

void DisableOnExerciseLocked::Start() {
    KidState* state = CurrentKidAccess::State();
    // Without a current child's state the exercise counts as locked.
    bool unlocked = state && state->IsExerciseUnlocked(std::to_string(exerciseID));
    gameObject()->SetActive(unlocked && !disableIfUnlock);
}
