/*
 * Answers the talks' "letter" event with the sound of the chosen letter and closes other events at
 * once, so that a talk does not wait on them.
 */
#include "exercises/ex2/Exercise2Level.h"

#include "learner/WordText.h"

void Exercise2Level::Describe(vl::Describer<Exercise2Level>& d) {
    d.base<HostedLevel<Exercise2Manager>>();
}

void Exercise2Level::PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) {
    if (!p_ActionEvent) return;
    // Without a manager or a chosen letter, the event falls through and finishes silently. Only
    // the first character is said, so "CH" gives "c".
    if (p_ActionEvent->valueField() == "letter" && gameManager && !gameManager->SelectedLetter.empty()) {
        StartRoutine(WaitPlaySound(p_ActionEvent, WordText::Lower(WordText::CharacterAt(gameManager->SelectedLetter, 0))));
        return;
    }
    p_ActionEvent->isFinished = true;
}
