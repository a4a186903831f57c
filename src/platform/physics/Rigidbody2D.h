#pragma once
// A body of the flat world; like Rigidbody, it moves and makes 2D triggers
// and collisions happen, without resolving contacts.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vl {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
public:
    static void Describe(Describer<Rigidbody2D>& d);
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 1;
    float mass = 1;
    Vector2 velocity;
    bool isKinematic() const { return bodyType != RigidbodyType2D::Dynamic; }
    void SetKinematic(bool k) { bodyType = k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic; }
    void AddForce(const Vector2& f);
    void Integrate(float dt);

private:
    Vector2 force_;
};

}  // namespace vl
