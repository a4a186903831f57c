#pragma once
// Colliders of the flat world: regions of the x-y plane at their object's
// depth. 3D ray casts pass through them; Physics2D and pointer events see them.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Ray.h"

namespace vl {

class Collider2D : public Component {
public:
    static void Describe(Describer<Collider2D>& d);

    bool isTrigger = false;
    Vector2 offset;

    virtual bool OverlapPoint(const Vector2& p) const = 0;
    // The region's box in the plane: min and max corners.
    virtual void Box(Vector2& min, Vector2& max) const = 0;
    float depth() const;
    bool hittable() const;
    // Where a 3D ray crosses this collider's plane, when it lands inside.
    bool IntersectRay(const Ray& ray, float& distance) const;

    void Awake() override;
    static std::vector<Collider2D*> All();

private:
    static std::vector<Ref<Collider2D>>& Registry();
};

}  // namespace vl
