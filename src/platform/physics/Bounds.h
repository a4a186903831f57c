#pragma once
// The tests physics needs on the engine's one box type.
#include "platform/core/Bounds.h"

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
