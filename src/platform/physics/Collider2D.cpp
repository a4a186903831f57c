/*
 * Keeps the list of 2D colliders and lets 3D rays meet them. IntersectRay finds where the ray
 * crosses the plane at the object's z, then leaves the shape itself to OverlapPoint.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/RaycastHit.h"

namespace vl {

void Collider2D::Describe(Describer<Collider2D>& d) {
    d.field("isTrigger", &Collider2D::isTrigger);
    d.field("offset", &Collider2D::offset);
}

std::vector<Ref<Collider2D>>& Collider2D::Registry() {
    static auto* r = new std::vector<Ref<Collider2D>>();
    return *r;
}

void Collider2D::Awake() { Registry().emplace_back(this); }

std::vector<Collider2D*> Collider2D::All() {
    auto& r = Registry();
    // Entries whose collider is gone are removed here, so callers get no null pointers.
    r.erase(std::remove_if(r.begin(), r.end(), [](const Ref<Collider2D>& c) { return !c; }), r.end());
    std::vector<Collider2D*> out;
    for (auto& c : r) out.push_back(c.get());
    return out;
}

float Collider2D::depth() const { return transform()->position().z; }

bool Collider2D::hittable() const {
    if (!isActiveAndEnabled()) return false;
    Vector3 s = transform()->lossyScale();
    return s.x != 0 && s.y != 0;
}

bool Collider2D::IntersectRay(const Ray& ray, float& distance) const {
    float z = depth();
    // A ray parallel to the plane has no single crossing. It hits only if it runs within 1e-4 of
    // the plane and starts inside the shape.
    if (std::fabs(ray.direction.z) < 1e-7f) {
        if (std::fabs(ray.origin.z - z) > 1e-4f || !OverlapPoint(ray.origin)) return false;
        distance = 0;
        return true;
    }
    // From z -10 with direction z 1, a plane at z 0 gives t = 10. A negative t means the plane is
    // behind the origin.
    float t = (z - ray.origin.z) / ray.direction.z;
    if (t < 0) return false;
    distance = t;
    return OverlapPoint(ray.GetPoint(t));
}

GameObject* RaycastHit2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }

VL_COMPONENT(Collider2D)

}  // namespace vl
