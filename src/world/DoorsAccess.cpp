/*
 * Chooses for each door one of three looks, normal, new or disabled, from the word and the current
 * child's progress. The index of a door is also its exercise id, so the order of the list matters.
 */
#include "world/DoorsAccess.h"

#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "learner/WordProvider.h"
#include "world/ScriptDoor.h"

using namespace vl;

void DoorsAccess::Describe(Describer<DoorsAccess>& d) {
    d.field("doors", &DoorsAccess::doors);
    d.message("CloseAllDoors", &DoorsAccess::CloseAllDoors);
}
VL_COMPONENT(DoorsAccess)

void DoorsAccess::ActiveAllDoors(const WordDataPtr& word) {
    if (!word) return;
    // The word becomes the shared selection before any door is shown.
    if (WordProvider* wp = WordProvider::Shared()) wp->SetWordSelected(word);
    for (size_t i = 0; i < doors.size(); ++i) ActiveDoor(static_cast<int>(i), word);
}

void DoorsAccess::ActiveDoor(int doorIndex, const WordDataPtr& word) {
    if (doorIndex < 0 || doorIndex >= static_cast<int>(doors.size()) || !doors[doorIndex]) return;
    GameObject* go = doors[doorIndex].get();
    go->SetActive(true);
    ScriptDoor* door = go->GetComponent<ScriptDoor>();
    if (!door) return;
    if (doorIndex == 0) {
        door->Appear();
        return;
    }
    KidState* state = CurrentKidAccess::State();
    std::string exercise = std::to_string(doorIndex);
    // Door 6 and beyond have no exercise and show disabled, as does any door but 0 when the word
    // or the child's state is missing.
    if (doorIndex >= 6 || !word || !state || !word->IsValidForExercise(exercise) || !state->IsExerciseUnlocked(exercise)) {
        door->AppearDisabled();
        return;
    }
    if (state->GetCompletedNumberForExercise(exercise) == 0) door->AppearNew();
    else door->Appear();
}

void DoorsAccess::CloseAllDoors() {
    for (auto& d : doors)
        if (d)
            if (ScriptDoor* door = d->GetComponent<ScriptDoor>()) door->Disappear();
}
