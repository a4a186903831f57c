#pragma once
// Queries against the 3D colliders, and which pairs never report contacts.
#include <limits>
#include <string>
#include <vector>

#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace vl {

class Collider;
class GameObject;

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest collider the ray enters within maxDistance (a collider the
    // ray starts inside is skipped). Triggers are hit too.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity);
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius);

    // Contacts of these two colliders are never reported.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    // Contacts between objects of these names are never reported.
    static void IgnoreCollisionsBetweenNames(const std::string& a, const std::string& b);
    static void ClearIgnored();
    static bool IsIgnored(const GameObject* a, const GameObject* b, const void* colliderA, const void* colliderB);
};

}  // namespace vl
