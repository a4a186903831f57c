#include "exercises/ex2/Exercise2Level.h"

#include "learner/WordText.h"

void Exercise2Level::Describe(vl::Describer<Exercise2Level>& d) {
    d.base<ExerciseLevel<Exercise2Manager>>();
    d.message("IntroEnd", &Exercise2Level::IntroEnd);
}

void Exercise2Level::IntroEnd() {
    EnabledInteraction(true);
    EnabledCharacterInteraction(true);
}

void Exercise2Level::AnimEnd(int animId) {
    ExerciseLevel<Exercise2Manager>::AnimEnd(animId);
    if (animId == 1) IntroEnd();
}

void Exercise2Level::SkipScenario(std::string scenarioName) {
    ExerciseLevel<Exercise2Manager>::SkipScenario(scenarioName);
    StopHost();
    IntroEnd();
}

void Exercise2Level::PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) {
    if (!p_ActionEvent) return;
    if (p_ActionEvent->valueField() == "letter" && gameManager && !gameManager->SelectedLetter.empty()) {
        StartRoutine(WaitPlaySound(p_ActionEvent, WordText::Lower(WordText::CharacterAt(gameManager->SelectedLetter, 0))));
        return;
    }
    p_ActionEvent->isFinished = true;
}
