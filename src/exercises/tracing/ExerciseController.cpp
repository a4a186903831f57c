/*
 * Creates the levels of a list one at a time, removing the previous one first. InitializeLevel and
 * GoToNextLevel both go through IniLevel, with currentLevel as the one object alive, and
 * ExerciseEnd passes control on by message.
 */
#include "exercises/tracing/ExerciseController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/scene/Template.h"

using namespace vl;

void ExerciseController::Describe(Describer<ExerciseController>& d) {
    d.field("Levels", &ExerciseController::Levels);
    d.field("IntroLevel", &ExerciseController::IntroLevel);
    d.field("level", &ExerciseController::level);
    d.field("ExDelay", &ExerciseController::ExDelay);
    d.field("BackButton", &ExerciseController::BackButton);
    d.field("ObjsDestroyEnd", &ExerciseController::ObjsDestroyEnd);
    d.field("selection", &ExerciseController::selection);
    d.field("selection2", &ExerciseController::selection2);
    d.message("InitializeLevel", &ExerciseController::InitializeLevel);
    d.message("GoToNextLevel", &ExerciseController::GoToNextLevel);
    d.message("IntroLevelIni", &ExerciseController::IntroLevelIni);
    d.message("ExerciseEnd", &ExerciseController::ExerciseEnd);
}
VL_COMPONENT(ExerciseController)

void ExerciseController::InitializeLevel() { StartRoutine(IniLevel(), "IniLevel"); }

// The old level goes before the delay, so nothing is shown for ExDelay seconds. level is read
// after the wait, so a change made meanwhile counts.
Routine ExerciseController::IniLevel() {
    if (currentLevel) Object::Destroy(currentLevel.get());
    co_await Wait(ExDelay);
    Log::Info("Starting with level: " + std::to_string(level));
    // A level past the list is a fault of the scene data: nothing is created.
    if (level < 1 || level > static_cast<int>(Levels.size()) || !Levels[static_cast<size_t>(level - 1)]) co_return;
    // level counts from 1: level 1 creates Levels[0].
    currentLevel = Object::Instantiate(*Levels[static_cast<size_t>(level - 1)]);
}

// level has no upper stop here; past the end, IniLevel removes the old level and creates none.
void ExerciseController::GoToNextLevel() {
    ++level;
    StartRoutine(IniLevel(), "IniLevel");
}

void ExerciseController::IntroLevelIni() {
    // Kept in currentLevel so that the next IniLevel removes the intro.
    if (IntroLevel) currentLevel = Object::Instantiate(*IntroLevel);
}

void ExerciseController::ExerciseEnd() {
    if (BackButton) BackButton->SetActive(false);
    for (auto& o : ObjsDestroyEnd)
        if (o) Object::Destroy(o.get());
    // The message goes to this same object, so a component that registers InitExercise, as
    // DrawLetterGameControl does, has to sit on it.
    gameObject()->SendMessage("InitExercise", SendMessageOptions::RequireReceiver);
}
