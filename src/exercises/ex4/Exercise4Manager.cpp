/*
 * Takes the picked object's name as the exercise's sound and stores it in the kid's state before
 * the base class ends the exercise.
 */
#include "exercises/ex4/Exercise4Manager.h"

#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "platform/core/Log.h"

VL_COMPONENT(Exercise4Manager)

void Exercise4Manager::Describe(vl::Describer<Exercise4Manager>& d) {
    d.base<ExerciceManager>();
    d.message("SelectSound", &Exercise4Manager::SelectSound);
}

void Exercise4Manager::SelectSound(vl::GameObject* obj) {
    if (!obj) return;
    // Tested before Choose, so a later pick made while the selection is filled leaves the recorded
    // sound unchanged.
    if (selection.empty()) SelectedSound = obj->name();
    Choose(obj->name(), obj->name(), nullptr, obj->name());
}

void Exercise4Manager::ExerciseEnd() {
    if (Ended()) return;
    if (SelectedSound.empty()) {
        vl::Log::Error("Exercise4Manager :: ExerciseEnd :: no sound was chosen");
    } else if (KidState* state = CurrentKidAccess::State()) {
        state->exercise4State.AddPlayedWith(SelectedSound);
    }
    ExerciceManager::ExerciseEnd();
}
