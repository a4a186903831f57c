#pragma once
// A body that moves its object. Kinematic bodies are moved by the game (a
// dragged piece) and only make triggers and collisions happen; a dynamic
// body falls with gravity and takes forces, for a piece that drops away.
// Contacts are reported, never resolved: nothing here pushes bodies apart.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vl {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Flags, combined with |.
namespace RigidbodyConstraints {
constexpr int None = 0;
constexpr int FreezePositionX = 2;
constexpr int FreezePositionY = 4;
constexpr int FreezePositionZ = 8;
constexpr int FreezeRotationX = 16;
constexpr int FreezeRotationY = 32;
constexpr int FreezeRotationZ = 64;
constexpr int FreezePosition = 14;
constexpr int FreezeRotation = 112;
constexpr int FreezeAll = 126;
}  // namespace RigidbodyConstraints

class Rigidbody : public Component {
public:
    static void Describe(Describer<Rigidbody>& d);
    static inline Vector3 gravity{0, -9.81f, 0};

    float mass = 1;
    float drag = 0;
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = RigidbodyConstraints::None;
    Vector3 velocity;
    // Degrees per second about each axis.
    Vector3 angularVelocity;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void MovePosition(const Vector3& p);
    Vector3 position() const;

    // One fixed step of motion (the physics system calls it).
    void Integrate(float dt);

private:
    Vector3 force_;
    Vector3 torque_;
};

}  // namespace vl
