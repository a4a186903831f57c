#pragma once
// Colliders of the 3D world, treated as regions of the screen plane with a
// depth: a box or a sphere whose size and centre follow the object's scale
// (a collider at scale 0 cannot be hit). Ray casts, pointer events,
// triggers and collisions use them while they are enabled and active.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace vl {

class Rigidbody;

class Collider : public Component {
public:
    static void Describe(Describer<Collider>& d);

    bool isTrigger = false;

    // World box around the collider.
    virtual Bounds bounds() const = 0;
    // First entry of the ray within maxDistance; a ray that starts inside is no hit.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;
    virtual Vector3 ClosestPoint(const Vector3& p) const;
    // Enabled, active, and not flattened to nothing by its scale.
    bool hittable() const;
    Rigidbody* attachedRigidbody() const;

    void Awake() override;

    // Every collider made so far (destroyed ones read null).
    static std::vector<Collider*> All();

private:
    static std::vector<Ref<Collider>>& Registry();
};

}  // namespace vl
