#pragma once
// A half line from an origin along a direction (normalised), as cameras cast them.
#include "platform/core/Math.h"

namespace vl {

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};
    Ray() = default;
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace vl
