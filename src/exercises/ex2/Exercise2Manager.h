#pragma once
// The manager of exercise 2 (first letters of words): it keeps the letter
// chosen on the board, in lower case in `selection` and as the board names
// it in `SelectedLetter`, and records it when the exercise ends.
#include <memory>
#include <string>

#include "exercises/framework/ExerciceManager.h"
#include "platform/audio/AudioClip.h"

class Exercise2Manager : public ExerciceManager {
public:
    static void Describe(vl::Describer<Exercise2Manager>& d);

    std::shared_ptr<vl::AudioClip> mBoing;
    std::string SelectedLetter;

    // A board cell or the preselection: the object is named by the letter.
    void SelectLetter(vl::GameObject* obj);
    void ExerciseEnd() override;
};
