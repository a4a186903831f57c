#pragma once
// A node of the garden: the scene it opens, and whether the child may open
// it (`locked`: asleep in night light, a tap plays the not-enough-coins
// voice) or not even that (`closed`: a tap does nothing).
#include <string>

#include "platform/core/Component.h"

class ScriptMenuExerciseLock : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptMenuExerciseLock>& d);

    std::string scene;
    bool locked = false;
    bool isOwnButton = true;
    bool closed = false;
    vl::Ref<vl::GameObject> Levels;

    void OnMouseUpAsButton();
    void OpenLevel();
    bool checkForKidName();

    // The metric of an exercise scene ("SceneExercise" and its number): 8 + the number.
    // False when no number follows the name.
    static bool ExerciseMetric(const std::string& scene, int& metric);
};
