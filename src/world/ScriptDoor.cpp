/*
 * Plays a door's clips and switches its colliders to match, so that the door can be touched after
 * Appear or Open but not after AppearDisabled or Disappear. The methods find the Animation through
 * Clips and skip the clip when there is none, yet still set the colliders. Stand changes only the
 * clip.
 */
#include "world/ScriptDoor.h"

#include "platform/anim/Animation.h"
#include "platform/physics/Collider.h"

using namespace vl;

void ScriptDoor::Describe(Describer<ScriptDoor>& d) {
    d.field("doorTarget", &ScriptDoor::doorTarget);
    d.message("Appear", &ScriptDoor::Appear);
    d.message("AppearNew", &ScriptDoor::AppearNew);
    d.message("AppearDisabled", &ScriptDoor::AppearDisabled);
    d.message("Disappear", &ScriptDoor::Disappear);
    d.message("Open", &ScriptDoor::Open);
    d.message("Stand", &ScriptDoor::Stand);
    d.message("DisableDoor", &ScriptDoor::DisableDoor);
}
VL_COMPONENT(ScriptDoor)

void ScriptDoor::Awake() {
    // With no target set, the door animates its own object.
    if (!doorTarget) doorTarget = gameObject();
}

Animation* ScriptDoor::Clips() const { return doorTarget ? doorTarget->GetComponent<Animation>() : nullptr; }

void ScriptDoor::EnableCollider(bool on) {
    // The colliders are those of this object, even when doorTarget is another one.
    for (Collider* c : gameObject()->GetComponents<Collider>()) c->SetEnabled(on);
}

void ScriptDoor::Appear() {
    if (doorTarget) doorTarget->SetActive(true);
    if (Animation* a = Clips()) {
        a->Play("door_appear");
        a->PlayQueued("door_open");
    }
    EnableCollider(true);
}

void ScriptDoor::AppearNew() {
    // Appear has already started door_appear and queued door_open, so door_new comes third; queued
    // before this call, it would lose that place.
    Appear();
    if (Animation* a = Clips()) a->PlayQueued("door_new");
}

void ScriptDoor::AppearDisabled() {
    if (doorTarget) doorTarget->SetActive(true);
    if (Animation* a = Clips()) a->Play("door_appear");
    EnableCollider(false);
}

void ScriptDoor::Disappear() {
    if (Animation* a = Clips()) a->Play("door_disappear");
    EnableCollider(false);
}

void ScriptDoor::Open() {
    if (Animation* a = Clips()) a->Play("door_open");
    EnableCollider(true);
}

void ScriptDoor::Stand() {
    if (Animation* a = Clips()) a->Play("door_stand");
}

// This switches off the door's own object; a separate doorTarget gets no call.
void ScriptDoor::DisableDoor() { gameObject()->SetActive(false); }
