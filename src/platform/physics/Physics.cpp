/*
 * Answers ray and sphere queries by walking all live 3D colliders, and holds the pairs whose
 * contacts are to be left out. The queries skip colliders that are not hittable but do not consult
 * the ignored pairs; IsIgnored is there for the contact step to ask.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace vl {
namespace {

struct IgnoreState {
    std::set<std::pair<const ObjectControl*, const ObjectControl*>> colliders;
    std::set<std::pair<std::string, std::string>> names;
};

IgnoreState& Ignored() {
    static auto* s = new IgnoreState();
    return *s;
}

template <class A>
std::pair<A, A> Ordered(A a, A b) {
    // Smaller first, so (a, b) and (b, a) share one key and either order of arguments finds the
    // pair.
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    bool found = false;
    for (Collider* c : Collider::All()) {
        if (!c->hittable()) continue;
        RaycastHit h;
        // The strict comparison keeps the earlier collider in the list when two are equally far.
        if (c->Raycast(ray, maxDistance, h) && (!found || h.distance < hit.distance)) {
            hit = h;
            found = true;
        }
    }
    return found;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance) {
    return Raycast(Ray(origin, direction), hit, maxDistance);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance) {
    std::vector<RaycastHit> out;
    for (Collider* c : Collider::All()) {
        RaycastHit h;
        if (c->hittable() && c->Raycast(ray, maxDistance, h)) out.push_back(h);
    }
    // Stable, so hits at equal distance keep the order of the collider list, in line with what
    // Raycast picks.
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius) {
    std::vector<Collider*> out;
    // The distance to the nearest point is compared squared, which spares a root. A centre inside
    // a box gives 0 and so counts as an overlap.
    for (Collider* c : Collider::All())
        if (c->hittable() && (c->ClosestPoint(center) - center).sqrMagnitude() <= radius * radius) out.push_back(c);
    return out;
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b) return;
    // Both sets outlast a single query: a pair stays ignored until it is erased here or
    // ClearIgnored runs.
    auto key = Ordered(a->control().get(), b->control().get());
    if (ignore) Ignored().colliders.insert(key);
    else Ignored().colliders.erase(key);
}

void Physics::IgnoreCollisionsBetweenNames(const std::string& a, const std::string& b) {
    Ignored().names.insert(Ordered(a, b));
}

void Physics::ClearIgnored() {
    Ignored().colliders.clear();
    Ignored().names.clear();
}

bool Physics::IsIgnored(const GameObject* a, const GameObject* b, const void* colliderA, const void* colliderB) {
    auto& s = Ignored();
    // The collider pair is looked up first; the names are then tried even when no collider was
    // passed.
    if (!s.colliders.empty()) {
        auto* ca = static_cast<const Object*>(colliderA);
        auto* cb = static_cast<const Object*>(colliderB);
        if (ca && cb && s.colliders.count(Ordered(ca->control().get(), cb->control().get()))) return true;
    }
    return a && b && s.names.count(Ordered(a->name(), b->name())) > 0;
}

}  // namespace vl
