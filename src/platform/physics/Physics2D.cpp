/*
 * Casts rays in the plane and from 3D space against the 2D colliders. Cast handles one collider:
 * exactly for circles, through the bounding box for other shapes. The list queries collect hits
 * and sort them by distance, and the single-result versions take the front of that list or return
 * an empty result.
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Bounds.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"

namespace vl {
namespace {

bool Cast(Collider2D* c, const Vector2& o, const Vector2& d, float maxDist, RaycastHit2D& hit) {
    if (!c->hittable()) return false;
    // Tested before the direction is looked at, so a zero direction still finds what lies under
    // the origin. The distance is 0 and maxDist plays no part.
    if (c->OverlapPoint(o)) {
        hit = {c, o, -d.normalized(), 0};
        return true;
    }
    if (d.sqrMagnitude() < 1e-12f) return false;
    Vector2 dir = d.normalized();
    float t = 0;
    if (auto* circle = dynamic_cast<CircleCollider2D*>(c)) {
        Vector2 oc = o - circle->worldCenter();
        float r = circle->worldRadius();
        float b = Vector2::Dot(oc, dir);
        // Solves |oc + t * dir| = r for a unit dir. With the centre at (5, 0), radius 1 and a ray
        // from (0, 0) along +x, b is -5, disc is 25 - 24 = 1 and t is 5 - 1 = 4.
        float disc = b * b - (oc.sqrMagnitude() - r * r);
        if (disc < 0) return false;
        t = -b - std::sqrt(disc);
        // The origin is known to be outside, so a negative entry means the circle lies behind it.
        if (t < 0) return false;
    } else {
        Vector2 mn, mx;
        c->Box(mn, mx);
        // The z span of -1 to 1 holds the ray's z of 0, so depth cannot reject the hit and only x
        // and y decide.
        Bounds b = Bounds::FromMinMax({mn.x, mn.y, -1}, {mx.x, mx.y, 1});
        bool inside = false;
        if (!BoundsRayEntry(b, {o.x, o.y, 0}, {dir.x, dir.y, 0}, t, inside)) return false;
        // The box is wider than a turned rectangle: check the entry point really is inside.
        Vector2 p = o + dir * (t + 1e-4f);
        if (!c->OverlapPoint(p)) return false;
    }
    if (t > maxDist) return false;
    Vector2 p = o + dir * t;
    // For every shape the normal is the reversed ray direction, not the slope of the surface.
    hit = {c, p, -dir, t};
    return true;
}

}  // namespace

std::vector<RaycastHit2D> Physics2D::RaycastAll(const Vector2& origin, const Vector2& direction, float distance) {
    std::vector<RaycastHit2D> out;
    for (Collider2D* c : Collider2D::All()) {
        RaycastHit2D h;
        if (Cast(c, origin, direction, distance, h)) out.push_back(h);
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    return out;
}

RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance) {
    auto all = RaycastAll(origin, direction, distance);
    return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(const Ray& ray, float distance) {
    std::vector<RaycastHit2D> out;
    for (Collider2D* c : Collider2D::All()) {
        float t = 0;
        // IntersectRay measures t along the ray's own direction, so distance is compared in the
        // same units.
        if (c->hittable() && c->IntersectRay(ray, t) && t <= distance) {
            Vector3 p = ray.GetPoint(t);
            out.push_back({c, Vector2(p), Vector2(-ray.direction), t});
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    return out;
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance) {
    auto all = GetRayIntersectionAll(ray, distance);
    return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(const Vector2& point) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : Collider2D::All())
        if (c->hittable() && c->OverlapPoint(point)) out.push_back(c);
    return out;
}

Collider2D* Physics2D::OverlapPoint(const Vector2& point) {
    // The front is the first match in the collider list; depth is not compared.
    auto all = OverlapPointAll(point);
    return all.empty() ? nullptr : all.front();
}

}  // namespace vl
