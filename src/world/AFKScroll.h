#pragma once
// While the child is away the garden camera swings gently to one side and
// back, to show that the world moves; it stops where it is on return.
#include "platform/core/Component.h"

namespace vl {
class Camera;
}

class AFKScroll : public vl::Component {
public:
    static void Describe(vl::Describer<AFKScroll>& d);

    vl::Ref<vl::Camera> MainCamera;
    float Camera_X_Move = 1;
    float Camera_Move_Time = 1;
    float MaxDestination = 0;
    float startXPosition = 0;

    void AFKDetected();
    void ComeBackDetected();
    vl::Routine AFK();
};
