#pragma once
// What levels 1 to 3 of exercise 2 share: the intro's end (or its skip)
// switches the level and the host's collider on, a tap on the host skips the
// intro or asks for advice, and the talks' "letter" event says the letter.
#include <memory>
#include <string>

#include "exercises/ex2/Exercise2Manager.h"
#include "exercises/framework/ExerciseLevel.h"

class Exercise2Level : public HostedLevel<Exercise2Manager> {
public:
    static void Describe(vl::Describer<Exercise2Level>& d);

    // "letter" says the chosen letter; other events finish at once.
    void PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) override;
};
