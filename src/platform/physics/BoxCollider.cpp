/*
 * Encloses a turned or scaled box in a world box by transforming its eight corners.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Transform.h"

namespace vl {

void BoxCollider::Describe(Describer<BoxCollider>& d) {
    d.base<Collider>();
    d.field("size", &BoxCollider::size);
    d.field("center", &BoxCollider::center);
}

Bounds BoxCollider::bounds() const {
    Matrix4x4 m = transform()->localToWorldMatrix();
    Vector3 h = size * 0.5f;
    Vector3 first = m.MultiplyPoint(center - h);
    Bounds b(first, {});
    // Corner 0 seeded the box. Bits of i pick the signs: i = 5 gives (+x, -y, +z).
    for (int i = 1; i < 8; ++i) {
        Vector3 corner{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
        b.Encapsulate(m.MultiplyPoint(center + corner));
    }
    return b;
}

VL_COMPONENT(BoxCollider)

}  // namespace vl
