#pragma once
// An axis-aligned box in the world.
#include <algorithm>

#include "platform/core/Math.h"

namespace vl {

struct Bounds {
    Vector3 min, max;
    Bounds() = default;
    Bounds(const Vector3& mn, const Vector3& mx) : min(mn), max(mx) {}
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
    Vector3 extents() const { return size() * 0.5f; }
    bool Contains(const Vector3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
    void Encapsulate(const Vector3& p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    // Slab test: entry distance along the ray in `t` (0 when the origin is inside).
    bool IntersectRay(const Vector3& o, const Vector3& d, float& t, bool& inside) const {
        float t0 = -1e30f, t1 = 1e30f;
        const float* po = &o.x;
        const float* pd = &d.x;
        const float* pmin = &min.x;
        const float* pmax = &max.x;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(pd[i]) < 1e-9f) {
                if (po[i] < pmin[i] || po[i] > pmax[i]) return false;
                continue;
            }
            float a = (pmin[i] - po[i]) / pd[i];
            float b = (pmax[i] - po[i]) / pd[i];
            if (a > b) std::swap(a, b);
            t0 = std::max(t0, a);
            t1 = std::min(t1, b);
            if (t0 > t1) return false;
        }
        if (t1 < 0) return false;
        inside = t0 < 0;
        t = inside ? 0 : t0;
        return true;
    }
};

}  // namespace vl
