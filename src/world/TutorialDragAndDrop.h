#pragma once
// On a child's first two visits the garden shows a finger and pans the
// camera by itself for a moment, to show that the world can be dragged.
#include <string>

#include "platform/core/Component.h"

namespace vl {
class Camera;
}
class ScriptPan;

class TutorialDragAndDrop : public vl::Component {
public:
    static void Describe(vl::Describer<TutorialDragAndDrop>& d);

    vl::Ref<vl::GameObject> Tutorial;
    vl::Ref<vl::GameObject> Finger;
    vl::Ref<vl::Camera> MainCamera;
    vl::Ref<ScriptPan> Pan;
    std::string FingerAnimName = "Aide-nav-anim";
    float Camera_X_Move = 0.3f;
    float Camera_Move_Time = 2;
    bool DEBUG = true;

    void Start() override;
    void CheckTutorial();
    vl::Routine LaunchTutorialDragAndDrop();
    void EnableMenuInteractions(bool enabled);
};
