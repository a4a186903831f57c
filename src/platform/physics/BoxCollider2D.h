#pragma once
// A rectangle in the plane, turned with its object about z.
#include "platform/physics/Collider2D.h"

namespace vl {

class BoxCollider2D : public Collider2D {
public:
    static void Describe(Describer<BoxCollider2D>& d);
    Vector2 size{1, 1};
    bool OverlapPoint(const Vector2& p) const override;
    void Box(Vector2& min, Vector2& max) const override;
};

}  // namespace vl
