#pragma once
// Axis-aligned boxes: the drawing layer's Bounds (centre and size) when its
// header is in the build, else the same type here; and the tests physics
// needs on them.
#if __has_include("platform/render/Bounds.h")
#include "platform/render/Bounds.h"
#else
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
#endif

#include <algorithm>
#include <cmath>

namespace vl {

inline bool BoundsOverlap(const Bounds& a, const Bounds& b) {
    Vector3 amin = a.min(), amax = a.max(), bmin = b.min(), bmax = b.max();
    return amin.x <= bmax.x && amax.x >= bmin.x && amin.y <= bmax.y && amax.y >= bmin.y && amin.z <= bmax.z &&
           amax.z >= bmin.z;
}

// Slab test: entry distance along the ray in `t` (0 when the origin is inside).
inline bool BoundsRayEntry(const Bounds& box, const Vector3& o, const Vector3& d, float& t, bool& inside) {
    Vector3 mn = box.min(), mx = box.max();
    float t0 = -1e30f, t1 = 1e30f;
    const float po[3] = {o.x, o.y, o.z}, pd[3] = {d.x, d.y, d.z};
    const float pmin[3] = {mn.x, mn.y, mn.z}, pmax[3] = {mx.x, mx.y, mx.z};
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

}  // namespace vl
