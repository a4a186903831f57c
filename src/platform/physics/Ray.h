#pragma once
// The drawing layer's Ray is the one the physics casts; and the plane it crosses.
#include "platform/render/Ray.h"

#include <cmath>

namespace vl {

// Points p with Dot(normal, p) + distance == 0.
struct Plane {
    Vector3 normal{0, 0, 1};
    float distance = 0;
    Plane() = default;
    Plane(const Vector3& n, float d) : normal(n.normalized()), distance(d) {}
    Plane(const Vector3& n, const Vector3& point) : normal(n.normalized()), distance(-Vector3::Dot(n.normalized(), point)) {}
    // Distance along the ray to the plane in `enter`; false when the ray is
    // parallel or points away (then `enter` is 0 or the negative distance).
    bool Raycast(const Ray& ray, float& enter) const {
        float vdot = Vector3::Dot(ray.direction, normal);
        float ndot = -Vector3::Dot(ray.origin, normal) - distance;
        if (std::fabs(vdot) < 1e-7f) {
            enter = 0;
            return false;
        }
        enter = ndot / vdot;
        return enter > 0;
    }
    float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(normal, p) + distance; }
};

}  // namespace vl
