#pragma once
// Turns an object to look along `dir` with `up` as its up, at once or
// progressively at `speed` (1 / speed seconds); only the progressive turn
// finishes with the message.
#include "interaction/SpriteBehaviorBase.h"

class SetRotationBeh : public SpriteBehaviorBase {
public:
    static void Describe(vl::Describer<SetRotationBeh>& d);

    vl::Ref<vl::GameObject> objectToOrient;
    bool useLocalRotation = true;
    vl::Vector3 dir{0, 0, 1};
    vl::Vector3 up{0, 1, 0};
    bool timeProgressive = false;
    float speed = 1.f;

    void ActionToDoAtStart() override { SetOrientation(); }
    void SetOrientation();

private:
    vl::Routine Progressive(vl::Ref<vl::Transform> target, vl::Quaternion end);
    vl::Quaternion Current(vl::Transform* t) const { return useLocalRotation ? t->localRotation() : t->rotation(); }
    void Apply(vl::Transform* t, const vl::Quaternion& q) const;
};
