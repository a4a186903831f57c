/*
 * Moves dynamic flat bodies under force and scaled gravity, sharing the gravity vector of the 3D
 * Rigidbody. AddForce only accumulates; Integrate spends the sum once and clears it.
 */
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace vl {

void Rigidbody2D::Describe(Describer<Rigidbody2D>& d) {
    d.field("bodyType", &Rigidbody2D::bodyType);
    d.field("gravityScale", &Rigidbody2D::gravityScale);
    d.field("mass", &Rigidbody2D::mass);
}

void Rigidbody2D::AddForce(const Vector2& f) { force_ += f; }

void Rigidbody2D::Integrate(float dt) {
    // True for Static bodies as well as Kinematic ones, so neither falls nor keeps pending forces.
    if (isKinematic()) {
        force_ = {};
        return;
    }
    velocity += (force_ / std::max(mass, 1e-6f) + Vector2(Rigidbody::gravity) * gravityScale) * dt;
    force_ = {};
    transform()->SetPosition(transform()->position() + Vector3(velocity * dt));
}

VL_COMPONENT(Rigidbody2D)

}  // namespace vl
