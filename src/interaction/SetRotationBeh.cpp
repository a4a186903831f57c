/*
 * Computes one target rotation from a direction and an up vector, then writes it at once or hands
 * it to a coroutine that interpolates towards it frame by frame. Reading the start and writing the
 * steps make the same local-or-world choice, so both ends of the turn lie in one space.
 */
#include "interaction/SetRotationBeh.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

using namespace vl;

void SetRotationBeh::Describe(Describer<SetRotationBeh>& d) {
    d.base<SpriteBehaviorBase>();
    d.field("objectToOrient", &SetRotationBeh::objectToOrient);
    d.field("useLocalRotation", &SetRotationBeh::useLocalRotation);
    d.field("dir", &SetRotationBeh::dir);
    d.field("up", &SetRotationBeh::up);
    d.field("timeProgressive", &SetRotationBeh::timeProgressive);
    d.field("speed", &SetRotationBeh::speed);
    d.message("SetOrientation", &SetRotationBeh::SetOrientation);
}
VL_COMPONENT(SetRotationBeh)

void SetRotationBeh::Apply(Transform* t, const Quaternion& q) const {
    if (useLocalRotation) t->SetLocalRotation(q);
    else t->SetRotation(q);
}

void SetRotationBeh::SetOrientation() {
    if (!objectToOrient) objectToOrient = gameObject();
    if (!objectToOrient) {
        Log::Error("Error no game object found");
        return;
    }
    Quaternion q = Quaternion::LookRotation(dir, up);
    Transform* t = objectToOrient->transform();
    if (timeProgressive) StartRoutine(Progressive(t, q));
    else Apply(t, q);
}

Routine SetRotationBeh::Progressive(Ref<Transform> target, Quaternion end) {
    if (!target) co_return;
    Quaternion start = Current(target.get());
    float v = 0.f;
    for (;;) {
        // Tested again after each suspension, as the target can be destroyed between two frames.
        if (!target) co_return;
        Apply(target.get(), Quaternion::Lerp(start, end, v));
        v += Time::deltaTime * speed;
        co_await NextFrame();
        if (v > 1.f) break;
    }
    if (!target) co_return;
    // The loop's last step can stop short, say at v = 0.98, so the exact end is written here.
    Apply(target.get(), end);
    CallMessageFunc();
}
