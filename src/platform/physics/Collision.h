#pragma once
// The record a collision report carries: the other side and the contacts.
// Each contact's normal points from the other collider towards the one
// receiving the report (the way it would be pushed out).
#include <any>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vl {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;
};

struct Collision {
    Ref<Collider> collider;
    Ref<GameObject> gameObject;
    Ref<Rigidbody> rigidbody;
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;
    ContactPoint GetContact(int i) const { return i >= 0 && i < static_cast<int>(contacts.size()) ? contacts[static_cast<size_t>(i)] : ContactPoint{}; }
};

template <> struct ValueTo<Collision> {
    static Collision Convert(const Value& v, bool& ok) {
        const std::any* a = v.AsAny();
        const Collision* c = a ? std::any_cast<Collision>(a) : nullptr;
        ok = c != nullptr;
        return c ? *c : Collision{};
    }
};

}  // namespace vl
