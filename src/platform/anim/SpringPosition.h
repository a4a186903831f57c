#pragma once
// Pulls an object to a position, fast at first and slower near it
// (`strength` per second), then switches itself off and tells its
// finished handlers. Begin() reuses the object's spring.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace vl {

class SpringPosition : public Component {
public:
    static void Describe(Describer<SpringPosition>& d);
    static SpringPosition* Begin(GameObject* go, const Vector3& position, float strength, bool worldSpace = false);

    Vector3 target;
    float strength = 10.f;
    bool worldSpace = false;
    Event<> onFinished;

    // The fraction of the remaining way covered in `dt` seconds.
    static float SpringLerp(float strength, float dt);
    void Update() override;
};

}  // namespace vl
