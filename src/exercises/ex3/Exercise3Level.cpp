/*
 * Gives the levels of the exercise their shared reactions to talks ending, being skipped or
 * raising events. The chosen vowel is read from the manager's selection each time, so no level has
 * to pass it on. IntroEnd is virtual, and both AnimEnd and SkipScenario go through it, which lets
 * a level add its own clean-up to either way out of the intro.
 */
#include "exercises/ex3/Exercise3Level.h"

#include "interaction/ScenarioPlayer.h"
#include "platform/core/Transform.h"

void Exercise3Level::Describe(vl::Describer<Exercise3Level>& d) {
    d.base<LevelManager<Exercise3Manager>>();
    d.message("IntroEnd", &Exercise3Level::IntroEnd);
}

std::string Exercise3Level::Vowel() const {
    if (!gameManager || gameManager->selection.empty()) return "";
    return gameManager->selection[0];
}

void Exercise3Level::IntroEnd() {
    EnabledInteraction(true);
    EnabledCharacterInteraction(true);
}

void Exercise3Level::AnimEnd(int animId) {
    if (animId == 4) {
        Verbose("AnimEnd COMPLETE");
        // Started on the manager and not on this level, so the move to the next level does not
        // depend on this level's own routines.
        if (gameManager) gameManager->StartRoutine(gameManager->NextLevelWithMoveAnimation(), "NextLevelWithMoveAnimation");
    } else if (animId == 1) {
        IntroEnd();
    }
}

void Exercise3Level::AdviceTalk() {
    if (Won()) return;
    SkipIntroOrAdvise();
}

void Exercise3Level::SkipScenario(std::string scenarioName) {
    LevelManager<Exercise3Manager>::SkipScenario(scenarioName);
    StopHost();
    // Runs whatever scenarioName is, so skipping another talk also calls the level's IntroEnd.
    IntroEnd();
}

void Exercise3Level::PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) {
    if (!p_ActionEvent) return;
    std::string vowel = Vowel();
    if (p_ActionEvent->valueField() == "letter" && !vowel.empty()) {
        // Leaves isFinished to the sound routine. With no vowel chosen, "letter" takes the path
        // below and finishes at once.
        StartRoutine(WaitPlaySound(p_ActionEvent, vowel));
        return;
    }
    p_ActionEvent->isFinished = true;
}

// The name is taken by value because the coroutine can outlive the caller's string; its frame
// keeps its own copy.
vl::Routine Exercise3Level::ReadWord(ScriptHandleWordData* wordHandler, std::string who) {
    if (!wordHandler) {
        vl::Log::Error(who + " :: ReadWord :: null parameter");
        co_await vl::NextFrame();
        co_return;
    }
    vl::Ref<ScriptHandleWordData> holder(wordHandler);
    // The reading runs as the word holder's own routine, and awaiting its handle makes this one
    // last as long.
    vl::RoutineHandle reading = holder->StartRoutine(holder->ReadText(), "ReadText");
    co_await reading;
}

void Exercise3Level::PlaceAlongTheRow(float z) {
    // With a distance of 20 and index 2, the level stands at x = 40. Without a manager it stands
    // at 0.
    float x = gameManager ? gameManager->m_XMoveBetweenLevels * static_cast<float>(gameManager->index) : 0.f;
    transform()->SetPosition(vl::Vector3(x, 0, z));
}
