#pragma once
// Queries against the 2D colliders.
#include <limits>
#include <vector>

#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace vl {

class Collider2D;

class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // A ray in the plane; a zero direction tests the origin point alone.
    // Colliders that contain the origin are hit at distance 0.
    static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction, float distance = kInfinity);
    static std::vector<RaycastHit2D> RaycastAll(const Vector2& origin, const Vector2& direction, float distance = kInfinity);
    // A 3D ray (from the camera) against every 2D collider, nearest first.
    static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = kInfinity);
    static std::vector<RaycastHit2D> GetRayIntersectionAll(const Ray& ray, float distance = kInfinity);
    static Collider2D* OverlapPoint(const Vector2& point);
    static std::vector<Collider2D*> OverlapPointAll(const Vector2& point);
};

}  // namespace vl
