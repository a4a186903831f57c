#pragma once
// Reports the contacts of its object's collider to `destinationScript` by
// the configured messages (with the collision record), finishing after each.
// Contacts between the saw's chips and the plank halves ("Particules",
// "left", "right") begin and continue unreported; their end is reported.
#include "interaction/SpriteBehaviorBase.h"
#include "platform/physics/Collision.h"

class OnCollisionBeh : public SpriteBehaviorBase {
public:
    static void Describe(vl::Describer<OnCollisionBeh>& d);

    bool useCollisionEnter = true;
    std::string collisionEnterMessage = "CollisionEnterDetected";
    bool useCollisionExit = true;
    std::string collisionExitMessage = "CollisionExitDetected";
    bool useCollisionStay = true;
    std::string collisionStayMessage = "CollisionDetected";
    vl::Ref<vl::GameObject> destinationScript;

    void OnCollisionEnter(vl::Collision c);
    void OnCollisionStay(vl::Collision c);
    void OnCollisionExit(vl::Collision c);

    static bool IsIgnoredPair(const std::string& self, const std::string& other);

private:
    void Report(bool use, const std::string& message, const vl::Collision& c, bool ignorePairs);
};
