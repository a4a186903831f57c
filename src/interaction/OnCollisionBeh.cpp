/*
 * Leads three physics messages into one Report, which tests the use flag, the pair filter and the
 * destination, in that order, before it sends. The handlers differ just in the flag, the message
 * name and the filter setting they pass.
 */
#include "interaction/OnCollisionBeh.h"

using namespace vl;

void OnCollisionBeh::Describe(Describer<OnCollisionBeh>& d) {
    d.base<SpriteBehaviorBase>();
    d.field("useCollisionEnter", &OnCollisionBeh::useCollisionEnter);
    d.messageField("collisionEnterMessage", &OnCollisionBeh::collisionEnterMessage);
    d.field("useCollisionExit", &OnCollisionBeh::useCollisionExit);
    d.messageField("collisionExitMessage", &OnCollisionBeh::collisionExitMessage);
    d.field("useCollisionStay", &OnCollisionBeh::useCollisionStay);
    d.messageField("collisionStayMessage", &OnCollisionBeh::collisionStayMessage);
    d.field("destinationScript", &OnCollisionBeh::destinationScript);
    d.message("OnCollisionEnter", &OnCollisionBeh::OnCollisionEnter);
    d.message("OnCollisionStay", &OnCollisionBeh::OnCollisionStay);
    d.message("OnCollisionExit", &OnCollisionBeh::OnCollisionExit);
}
VL_COMPONENT(OnCollisionBeh)

bool OnCollisionBeh::IsIgnoredPair(const std::string& self, const std::string& other) {
    // Works in both directions: "left" with "right" or "Particules" is ignored, whichever comes
    // first, while "left" with "left" or with another name is not.
    bool side = self == "left" || self == "right";
    bool otherSide = other == "left" || other == "right";
    return (side && other == "Particules") || (self == "Particules" && otherSide) || (self == "left" && other == "right") ||
           (self == "right" && other == "left");
}

void OnCollisionBeh::Report(bool use, const std::string& message, const Collision& c, bool ignorePairs) {
    if (!use) return;
    // The filter needs the other object's name, so a contact without an object is not filtered.
    if (ignorePairs && c.gameObject && IsIgnoredPair(name(), c.gameObject->name())) return;
    GameObject* destination = destinationScript.get();
    // Without a destination CallMessageFunc is not reached either, so the component finishes only
    // after a message was sent.
    if (!destination) return;
    destination->SendMessage(message, Value::Any(c));
    CallMessageFunc();
}

void OnCollisionBeh::OnCollisionEnter(Collision c) { Report(useCollisionEnter, collisionEnterMessage, c, true); }
void OnCollisionBeh::OnCollisionStay(Collision c) { Report(useCollisionStay, collisionStayMessage, c, true); }
void OnCollisionBeh::OnCollisionExit(Collision c) { Report(useCollisionExit, collisionExitMessage, c, false); }
