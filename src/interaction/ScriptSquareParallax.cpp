/*
 * Shifts a target each frame from the position recorded in Awake, so offsets replace one another
 * and do not add up.
 */
#include "interaction/ScriptSquareParallax.h"

#include "platform/core/Transform.h"

using namespace vl;

void ScriptSquareParallax::Describe(Describer<ScriptSquareParallax>& d) {
    d.field("origin", &ScriptSquareParallax::origin);
    d.field("reference", &ScriptSquareParallax::reference);
    d.field("target", &ScriptSquareParallax::target);
    d.field("direction", &ScriptSquareParallax::direction);
    d.field("curve", &ScriptSquareParallax::curve);
}
VL_COMPONENT(ScriptSquareParallax)

void ScriptSquareParallax::Awake() {
    // Read only here, so the target has to be set before Awake.
    if (target) start_ = target->position();
}

void ScriptSquareParallax::Update() {
    if (!origin || !reference || !target) return;
    distance = Vector3::Distance(reference->position(), origin->position());
    // Direction (0, 2, 0) with a curve value of 0.5 gives the offset (0, 1, 0).
    offset = direction * curve.Evaluate(distance);
    target->SetPosition(start_ + offset);
}
