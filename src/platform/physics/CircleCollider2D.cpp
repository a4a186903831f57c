/*
 * Treats the collider as a true circle in world space: centre and radius are worked out from the
 * transform on each call, then used for both the point test and the box.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace vl {

void CircleCollider2D::Describe(Describer<CircleCollider2D>& d) {
    d.base<Collider2D>();
    d.field("radius", &CircleCollider2D::radius);
}

Vector2 CircleCollider2D::worldCenter() const { return transform()->TransformPoint({offset.x, offset.y, 0}); }

float CircleCollider2D::worldRadius() const {
    Vector3 s = transform()->lossyScale();
    // Mirrored objects have negative scales, hence fabs: radius 0.5 at scale (-2, 1) gives 1.
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(const Vector2& p) const {
    if (!hittable()) return false;
    float r = worldRadius();
    return (p - worldCenter()).sqrMagnitude() <= r * r;
}

void CircleCollider2D::Box(Vector2& mn, Vector2& mx) const {
    Vector2 c = worldCenter();
    float r = worldRadius();
    mn = {c.x - r, c.y - r};
    mx = {c.x + r, c.y + r};
}

VL_COMPONENT(CircleCollider2D)

}  // namespace vl
