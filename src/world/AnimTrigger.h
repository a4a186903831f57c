#pragma once
// Wakes up or puts to sleep the decor of a garden node: at start, at each
// full refresh of the garden, and when the menu camera enters this object's
// trigger after the node's lock changed.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace vl {
class Animation;
class Animator;
class Camera;
class Collider;
}  // namespace vl
class ScriptMenuExerciseLock;

enum class Exercise { None = 0, Exercise_1 = 1, Exercise_2, Exercise_3, Exercise_4, Exercise_5, Exercise_6 };

class AnimTrigger : public vl::Component {
public:
    static void Describe(vl::Describer<AnimTrigger>& d);

    std::vector<vl::Ref<vl::Animation>> levelAnimations;
    std::vector<vl::Ref<vl::Animator>> levelAnimator;
    std::vector<std::string> animationNames;
    std::vector<std::string> animationAsleepNames;
    vl::Ref<ScriptMenuExerciseLock> exerciseLock;
    vl::Ref<vl::Camera> camera;
    Exercise exercise = Exercise::None;
    bool launchAtStart = false;
    bool blendAnims = true;
    float delay = 0;
    // True while the decor shows the asleep state.
    bool lastState = true;

    void Start() override;
    void checkForTriggers();
    void OnTriggerEnter(vl::Collider* other);
    vl::Routine PlayAnims(float startDelay);
    vl::Routine ResetAnims(float startDelay);

private:
    static const std::string* NameAt(const std::vector<std::string>& names, size_t i);
};
