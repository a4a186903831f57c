/*
 * Moves a body by gathering forces between steps and spending them in Integrate. Lasting pushes
 * wait in the force and torque sums, while impulses and velocity changes act on the velocities at
 * once. Integrate then turns velocity into a new transform position and rotation.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace vl {

void Rigidbody::Describe(Describer<Rigidbody>& d) {
    d.field("mass", &Rigidbody::mass);
    d.field("drag", &Rigidbody::drag);
    d.field("useGravity", &Rigidbody::useGravity);
    d.field("isKinematic", &Rigidbody::isKinematic);
    d.field("constraints", &Rigidbody::constraints);
    d.field("velocity", &Rigidbody::velocity);
}

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    float m = std::max(mass, 1e-6f);
    // Acceleration is multiplied by mass here because Integrate divides the sum by mass again. An
    // impulse of 10 on a mass of 2 adds 5 to the velocity straight away.
    switch (mode) {
        case ForceMode::Force: force_ += f; break;
        case ForceMode::Acceleration: force_ += f * m; break;
        case ForceMode::Impulse: velocity += f / m; break;
        case ForceMode::VelocityChange: velocity += f; break;
    }
}

// Mass plays no part in rotation: torque is used directly as angular acceleration.
void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
    if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange) angularVelocity += t;
    else torque_ += t;
}

void Rigidbody::MovePosition(const Vector3& p) { transform()->SetPosition(p); }

Vector3 Rigidbody::position() const { return transform()->position(); }

void Rigidbody::Integrate(float dt) {
    if (isKinematic) {
        // Dropped rather than kept, so forces gathered while kinematic don't burst out when the
        // body becomes dynamic.
        force_ = torque_ = {};
        return;
    }
    float m = std::max(mass, 1e-6f);
    Vector3 accel = force_ / m + (useGravity ? gravity : Vector3{});
    // Velocity changes before position does: from rest, gravity of -9.81 and a dt of 0.02 give
    // -0.1962, and the body moves -0.003924 in that same step.
    velocity += accel * dt;
    // The floor at zero stops a large drag * dt from reversing the motion.
    velocity *= std::max(0.f, 1.f - drag * dt);
    angularVelocity += torque_ * dt;
    force_ = torque_ = {};
    // Constraints come after forces and drag, so a frozen axis loses whatever speed this step
    // added, before the move.
    if (constraints & RigidbodyConstraints::FreezePositionX) velocity.x = 0;
    if (constraints & RigidbodyConstraints::FreezePositionY) velocity.y = 0;
    if (constraints & RigidbodyConstraints::FreezePositionZ) velocity.z = 0;
    if (constraints & RigidbodyConstraints::FreezeRotationX) angularVelocity.x = 0;
    if (constraints & RigidbodyConstraints::FreezeRotationY) angularVelocity.y = 0;
    if (constraints & RigidbodyConstraints::FreezeRotationZ) angularVelocity.z = 0;
    transform()->SetPosition(transform()->position() + velocity * dt);
    if (angularVelocity.sqrMagnitude() > 0) transform()->Rotate(angularVelocity * dt, true);
}

VL_COMPONENT(Rigidbody)

}  // namespace vl
