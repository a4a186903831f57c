/*
 * Turns a tap on a named object into the exercise's letter and writes that letter to the child's
 * record at the end. SelectLetter has to come before ExerciseEnd, which finds the letter in
 * SelectedLetter.
 */
#include "exercises/ex2/Exercise2Manager.h"

#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "learner/WordText.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

VL_COMPONENT(Exercise2Manager)

void Exercise2Manager::Describe(vl::Describer<Exercise2Manager>& d) {
    d.base<ExerciceManager>();
    d.field("mBoing", &Exercise2Manager::mBoing);
    d.message("SelectLetter", &Exercise2Manager::SelectLetter);
}

void Exercise2Manager::SelectLetter(vl::GameObject* obj) {
    if (!obj) return;
    const std::string& name = obj->name();
    std::string lower = WordText::Lower(name);
    // Read before Choose, which may fill selection. Once a letter is held there, a later tap
    // cannot change SelectedLetter.
    bool firstChoice = selection.empty();
    if (firstChoice) SelectedLetter = name;
    // An object named "B" gives the key "b" and the text "B b". The sound below plays only when
    // the choice is accepted.
    if (!Choose(lower, WordText::Upper(name) + " " + lower, &lower, lower)) return;
    if (mBoing) vl::AudioSource::PlayClipAtPoint(mBoing, transform()->position());
}

void Exercise2Manager::ExerciseEnd() {
    // Keeps a second call from recording the letter twice.
    if (Ended()) return;
    if (SelectedLetter.empty()) {
        vl::Log::Error("Exercise2Manager :: ExerciseEnd :: no letter was chosen");
    } else if (KidState* state = CurrentKidAccess::State()) {
        state->exercise2State.AddPlayedWith(SelectedLetter);
        state->lettersPlayedSoundsAndLetters.push_back(SelectedLetter);
    }
    // Runs after the recording, and also when no letter was chosen or no child state exists.
    ExerciceManager::ExerciseEnd();
}
