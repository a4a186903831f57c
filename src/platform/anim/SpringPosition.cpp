/*
 * Moves an object towards a target by an exponential share of the remaining distance per update,
 * and disables itself on arrival.
 */
#include "platform/anim/SpringPosition.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace vl {

VL_COMPONENT(SpringPosition)

void SpringPosition::Describe(Describer<SpringPosition>& d) {
    d.field("target", &SpringPosition::target);
    d.field("strength", &SpringPosition::strength);
    d.field("worldSpace", &SpringPosition::worldSpace);
}

// Exponential decay makes the motion independent of frame rate: two half steps cover as much as
// one whole. Strength 10 over 0.1 seconds covers about 63%.
float SpringPosition::SpringLerp(float s, float dt) { return 1.f - std::exp(-s * dt); }

SpringPosition* SpringPosition::Begin(GameObject* go, const Vector3& position, float strength, bool worldSpace) {
    if (!go) return nullptr;
    auto* sp = go->GetComponent<SpringPosition>();
    if (!sp) sp = go->AddComponent<SpringPosition>();
    sp->target = position;
    sp->strength = strength;
    sp->worldSpace = worldSpace;
    // A finished spring has disabled itself, so reuse must enable it again. Existing onFinished
    // handlers are kept.
    sp->SetEnabled(true);
    return sp;
}

void SpringPosition::Update() {
    Transform* t = transform();
    Vector3 cur = worldSpace ? t->position() : t->localPosition();
    Vector3 next = Vector3::Lerp(cur, target, SpringLerp(strength, Time::deltaTime));
    // Within 0.01 units the object snaps to the target, which the decay alone would only approach.
    bool done = (next - target).sqrMagnitude() < 1e-4f;
    if (done) next = target;
    if (worldSpace) t->SetPosition(next);
    else t->SetLocalPosition(next);
    if (done) {
        // Disabling comes before the handlers, so one that calls Begin again leaves the spring
        // enabled.
        SetEnabled(false);
        onFinished();
    }
}

}  // namespace vl
