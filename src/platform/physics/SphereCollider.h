#pragma once
// A sphere collider; its radius grows with the largest axis of the object's scale.
#include "platform/physics/Collider.h"

namespace vl {

class SphereCollider : public Collider {
public:
    static void Describe(Describer<SphereCollider>& d);
    float radius = 0.5f;
    Vector3 center{0, 0, 0};
    Bounds bounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Vector3 ClosestPoint(const Vector3& p) const override;
    Vector3 worldCenter() const;
    float worldRadius() const;
};

}  // namespace vl
