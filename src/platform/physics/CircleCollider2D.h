#pragma once
// A disc in the plane; its radius grows with the larger of the x and y scales.
#include "platform/physics/Collider2D.h"

namespace vl {

class CircleCollider2D : public Collider2D {
public:
    static void Describe(Describer<CircleCollider2D>& d);
    float radius = 0.5f;
    bool OverlapPoint(const Vector2& p) const override;
    void Box(Vector2& min, Vector2& max) const override;
    Vector2 worldCenter() const;
    float worldRadius() const;
};

}  // namespace vl
