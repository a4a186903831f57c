#pragma once
// A door whose clips ("door_appear", "door_open", "door_new", "door_stand",
// "door_disappear") play on `doorTarget`; the door's own collider takes its taps.
#include "platform/core/Component.h"

namespace vl {
class Animation;
}

class ScriptDoor : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptDoor>& d);
    vl::Ref<vl::GameObject> doorTarget;

    void Awake() override;
    void Appear();
    void AppearNew();
    void AppearDisabled();
    void Disappear();
    void Open();
    void Stand();
    void DisableDoor();

private:
    vl::Animation* Clips() const;
    void EnableCollider(bool on);
};
