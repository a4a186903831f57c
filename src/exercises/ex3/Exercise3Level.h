#pragma once
// What the levels of exercise 3 share: each stands at its place along x
// (the manager's level index times the distance between levels), the end of
// its intro (or of a skipped talk) switches it and the host's collider on, a
// tap on the host skips the intro or asks for advice, the talks' "letter"
// event says the vowel, and the end of its closing talk starts the flight.
#include <memory>
#include <string>

#include "exercises/ex3/Exercise3Manager.h"
#include "exercises/framework/ExerciseLevel.h"
#include "exercises/framework/LevelManager.h"

class Exercise3Level : public LevelManager<Exercise3Manager>, public ExerciseLevelTools {
public:
    static void Describe(vl::Describer<Exercise3Level>& d);
    using ExerciseLevelTools::DEBUG;

    // The chosen vowel: the first entry of the manager's selection, or "".
    std::string Vowel() const;

    virtual void IntroEnd();
    void AnimEnd(int animId) override;
    // Once won the level takes no advice: the advice talk would replace the
    // closing talk, whose end is what moves the exercise on.
    void AdviceTalk() override;
    void SkipScenario(std::string scenarioName) override;
    // "letter" says the vowel; other events finish at once.
    void PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) override;

    // The word holder reads its word aloud; the routine ends with the reading
    // (one frame without a holder, with the error named by `who`).
    static vl::Routine ReadWord(ScriptHandleWordData* wordHandler, std::string who);

protected:
    // At (distance × level index, 0, z).
    void PlaceAlongTheRow(float z);
};
