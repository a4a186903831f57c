#pragma once
// An axis-aligned box in world units: the drawn bounds of renderers and
// widgets and the bounds of colliders alike.
#include <algorithm>

#include "platform/core/Math.h"

namespace vl {

struct Bounds {
    Vector3 center;
    Vector3 size;
    Bounds() = default;
    Bounds(const Vector3& c, const Vector3& s) : center(c), size(s) {}
    static Bounds FromMinMax(const Vector3& mn, const Vector3& mx) { return {(mn + mx) * 0.5f, mx - mn}; }
    Vector3 extents() const { return size * 0.5f; }
    Vector3 min() const { return center - extents(); }
    Vector3 max() const { return center + extents(); }
    bool Contains(const Vector3& p) const {
        Vector3 a = min(), b = max();
        return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
    }
    void Encapsulate(const Vector3& p) {
        Vector3 a = min(), b = max();
        a = {std::min(a.x, p.x), std::min(a.y, p.y), std::min(a.z, p.z)};
        b = {std::max(b.x, p.x), std::max(b.y, p.y), std::max(b.z, p.z)};
        *this = FromMinMax(a, b);
    }
};

}  // namespace vl
