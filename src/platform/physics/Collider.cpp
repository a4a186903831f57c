/*
 * Keeps the list of 3D colliders and gives them box-based defaults for ray casts and closest
 * points. Awake adds a collider to the list, and All drops the dead entries before handing out
 * plain pointers. A shape that only supplies bounds() is therefore tested as its world box.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace vl {

void Collider::Describe(Describer<Collider>& d) { d.field("isTrigger", &Collider::isTrigger); }

std::vector<Ref<Collider>>& Collider::Registry() {
    // Allocated once and not destroyed at exit, so it outlives other static objects.
    static auto* r = new std::vector<Ref<Collider>>();
    return *r;
}

void Collider::Awake() { Registry().emplace_back(this); }

std::vector<Collider*> Collider::All() {
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(), [](const Ref<Collider>& c) { return !c; }), r.end());
    std::vector<Collider*> out;
    out.reserve(r.size());
    for (auto& c : r) out.push_back(c.get());
    return out;
}

bool Collider::hittable() const {
    if (!isActiveAndEnabled()) return false;
    Vector3 s = transform()->lossyScale();
    // Scale z is not looked at: a collider flat in depth can still be hit.
    return s.x != 0 && s.y != 0;
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject()->GetComponentInParent<Rigidbody>(); }

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Bounds b = bounds();
    float t = 0;
    bool inside = false;
    // The hit is filled in only after this line, so a miss leaves the caller's record untouched.
    if (!BoundsRayEntry(b, ray.origin, ray.direction, t, inside) || inside || t > maxDistance) return false;
    hit.collider = const_cast<Collider*>(this);
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    // The face the ray came through.
    Vector3 c = b.center, e = b.extents();
    Vector3 local = hit.point - c;
    // Each offset is a fraction of the half-size, and the largest marks the face. With extents (2,
    // 1, 1) and local (-2, 0.5, 0) the fractions are 1, 0.5 and 0, giving normal (-1, 0, 0). A
    // flat axis counts as 0 to avoid dividing by zero.
    float nx = e.x > 0 ? std::fabs(local.x / e.x) : 0, ny = e.y > 0 ? std::fabs(local.y / e.y) : 0,
          nz = e.z > 0 ? std::fabs(local.z / e.z) : 0;
    if (nx >= ny && nx >= nz) hit.normal = {local.x < 0 ? -1.f : 1.f, 0, 0};
    else if (ny >= nz) hit.normal = {0, local.y < 0 ? -1.f : 1.f, 0};
    else hit.normal = {0, 0, local.z < 0 ? -1.f : 1.f};
    return true;
}

Vector3 Collider::ClosestPoint(const Vector3& p) const {
    Bounds b = bounds();
    Vector3 mn = b.min(), mx = b.max();
    return {std::clamp(p.x, mn.x, mx.x), std::clamp(p.y, mn.y, mx.y), std::clamp(p.z, mn.z, mx.z)};
}

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

}  // namespace vl
namespace vl { VL_COMPONENT(Collider) }
