/*
 * Plain result records that the 3D and 2D casts fill in, pointing at the collider that was struck
 * without owning it.
 */
#pragma once
// What a ray cast found.
#include "platform/core/Math.h"

namespace vl {

class Collider;
class Collider2D;
class GameObject;
class Transform;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    // A null collider means a miss, so a 2D result can be tested directly in a condition.
    explicit operator bool() const { return collider != nullptr; }
    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace vl
