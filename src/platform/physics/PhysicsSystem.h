#pragma once
// Every fixed step: moves the bodies, then finds which colliders touch and
// sends the reports by message name to both objects (their disabled
// components too): "OnTriggerEnter", "OnTriggerStay", "OnTriggerExit" with
// the other Collider; "OnCollisionEnter", "OnCollisionStay",
// "OnCollisionExit" with a Collision; "OnTriggerEnter2D", "OnTriggerStay2D",
// "OnTriggerExit2D" with the other Collider2D. A pair reports only when one
// side has a body; ignored pairs report nothing.
#include <map>
#include <memory>
#include <utility>

#include "platform/app/EngineSystem.h"
#include "platform/core/Ref.h"

namespace vl {

class Collider;
class Collider2D;
struct ObjectControl;

class PhysicsSystem : public EngineSystem {
public:
    explicit PhysicsSystem(Engine& engine) {}
    void OnFixedStep() override;
    double SecondsUntilWork() const override;
    void OnSceneUnloading() override;

private:
    struct Contact3 { Ref<Collider> a, b; bool trigger; };
    struct Contact2 { Ref<Collider2D> a, b; };
    using Key = std::pair<const ObjectControl*, const ObjectControl*>;
    void Step3D();
    void Step2D();
    std::map<Key, Contact3> contacts3_;
    std::map<Key, Contact2> contacts2_;
};

}  // namespace vl
