#pragma once
// A box collider: `size` and `center` in the object's own units.
#include "platform/physics/Collider.h"

namespace vl {

class BoxCollider : public Collider {
public:
    static void Describe(Describer<BoxCollider>& d);
    Vector3 size{1, 1, 1};
    Vector3 center{0, 0, 0};
    Bounds bounds() const override;
};

}  // namespace vl
