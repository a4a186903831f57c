#pragma once
// The manager of exercise 4 (sounds inside words): it keeps the sound chosen
// on the board, in `selection` and in `SelectedSound`, and records it when
// the exercise ends.
#include <string>

#include "exercises/framework/ExerciceManager.h"

class Exercise4Manager : public ExerciceManager {
public:
    static void Describe(vl::Describer<Exercise4Manager>& d);

    std::string SelectedSound;

    // A board cell or the preselection: the object is named by the sound.
    void SelectSound(vl::GameObject* obj);
    void ExerciseEnd() override;
};
