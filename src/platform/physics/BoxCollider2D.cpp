/*
 * Tests points against the rectangle in its own space, where it is unturned, and finds its plane
 * box from four transformed corners.
 */
#include "platform/physics/BoxCollider2D.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace vl {

void BoxCollider2D::Describe(Describer<BoxCollider2D>& d) {
    d.base<Collider2D>();
    d.field("size", &BoxCollider2D::size);
}

bool BoxCollider2D::OverlapPoint(const Vector2& p) const {
    if (!hittable()) return false;
    // Using the object's own z puts the point in the object's plane before it is taken into local
    // space.
    Vector3 local = transform()->InverseTransformPoint({p.x, p.y, transform()->position().z});
    Vector2 h = size * 0.5f;
    return std::fabs(local.x - offset.x) <= h.x && std::fabs(local.y - offset.y) <= h.y;
}

void BoxCollider2D::Box(Vector2& mn, Vector2& mx) const {
    Matrix4x4 m = transform()->localToWorldMatrix();
    Vector2 h = size * 0.5f;
    bool first = true;
    for (int i = 0; i < 4; ++i) {
        Vector3 c = m.MultiplyPoint({offset.x + (i & 1 ? h.x : -h.x), offset.y + (i & 2 ? h.y : -h.y), 0});
        // The caller's corners may hold anything, so the first corner replaces them.
        if (first) { mn = mx = c; first = false; }
        mn = {std::min(mn.x, c.x), std::min(mn.y, c.y)};
        mx = {std::max(mx.x, c.x), std::max(mx.y, c.y)};
    }
}

VL_COMPONENT(BoxCollider2D)

}  // namespace vl
