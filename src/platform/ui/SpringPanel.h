#pragma once
// A scroll view's spring: moves the panel to a local position while its
// clip stays where it is on screen, so the content glides into place.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace vl {

class SpringPanel : public Component {
public:
    static void Describe(Describer<SpringPanel>& d);
    static SpringPanel* Begin(GameObject* go, const Vector3& localPosition, float strength);

    // The local position the panel is springing to.
    Vector3 target;
    float strength = 10.f;
    Event<> onFinished;

    void Update() override;
};

}  // namespace vl
