/*
 * Answers ray, bounds and nearest-point queries for a sphere, deriving its world centre and radius
 * from the transform on every call, so nothing needs refreshing after a move.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace vl {

void SphereCollider::Describe(Describer<SphereCollider>& d) {
    d.base<Collider>();
    d.field("radius", &SphereCollider::radius);
    d.field("center", &SphereCollider::center);
}

Vector3 SphereCollider::worldCenter() const { return transform()->TransformPoint(center); }

// Absolute values keep mirrored scales positive: radius 0.5 under scale (1, -3, 2) gives 1.5.
float SphereCollider::worldRadius() const {
    Vector3 s = transform()->lossyScale();
    return radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

Bounds SphereCollider::bounds() const {
    Vector3 c = worldCenter();
    float r = worldRadius();
    return {c, Vector3{2 * r, 2 * r, 2 * r}};
}

// Solves the ray-sphere quadratic in its short form, which needs a unit-length ray direction. From
// (0, 0, -5) along +z at a unit sphere on the origin, b is -5, disc is 1 and t is 4. The hit is
// written only on success.
bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vector3 c = worldCenter();
    float r = worldRadius();
    Vector3 oc = ray.origin - c;
    if (oc.sqrMagnitude() <= r * r) return false;  // starts inside
    float b = Vector3::Dot(oc, ray.direction);
    float disc = b * b - (oc.sqrMagnitude() - r * r);
    if (disc < 0) return false;
    float t = -b - std::sqrt(disc);
    // A negative t means the sphere lies behind the origin.
    if (t < 0 || t > maxDistance) return false;
    hit.collider = const_cast<SphereCollider*>(this);
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = (hit.point - c).normalized();
    return true;
}

Vector3 SphereCollider::ClosestPoint(const Vector3& p) const {
    Vector3 c = worldCenter();
    Vector3 d = p - c;
    float r = worldRadius();
    // Points inside come back unchanged, which also keeps the zero vector at the exact centre from
    // being normalized.
    return d.magnitude() <= r ? p : c + d.normalized() * r;
}

VL_COMPONENT(SphereCollider)

}  // namespace vl
