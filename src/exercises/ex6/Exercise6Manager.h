#pragma once
// The manager of exercise 6 (word beginnings fed to caterpillars). Its three
// levels are stacked up a tree; when a level's closing talk ends the next
// level is made, and the camera and the host climb to its height.
#include <string>
#include <vector>

#include "exercises/framework/GameManager.h"
#include "exercises/framework/LetterSign.h"
#include "interaction/ScriptAnimCharacter.h"

class Exercise6Manager : public GameManager {
public:
    static void Describe(vl::Describer<Exercise6Manager>& d);

    // One per level in level order: the camera stands at its height for that level.
    std::vector<vl::Ref<vl::GameObject>> ExercisesPositions;
    vl::Ref<ScriptAnimCharacter> character;
    vl::Ref<LetterSign> sign;
    // Empty: the host stays where it is.
    std::string characterMoveAnim;
    float characterMoveTime = 2.f;
    float cameraMoveTime = 2.f;

    // The level's closing talk has ended: the next level and the climb, or
    // after the last level the end of the exercise.
    void GotoNextLevel();
    void StopCharacter();

private:
    void Climb();
};
