/*
 * Keeps its own copy of the object's angles, moves only y on each update and writes all three
 * back.
 */
#include "interaction/Rotate.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

using namespace vl;

void Rotate::Describe(Describer<Rotate>& d) { d.field("angles", &Rotate::angles); }
VL_COMPONENT(Rotate)

void Rotate::Start() { angles = transform()->eulerAngles(); }

void Rotate::Update() {
    // Wraps y into 0 to 360: 359 plus a step of 2 becomes 1.
    angles.y = Mathf::Repeat(angles.y + kDegreesPerSecond * Time::deltaTime, 360.f);
    transform()->SetEulerAngles(angles);
}
