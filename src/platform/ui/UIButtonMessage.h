#pragma once
// Sends a configured message, with the widget's own object as argument, to
// a target object (its own object when none is set) when the widget is
// tapped, pressed or released. No receiver is required.
#include <string>

#include "platform/core/Component.h"
#include "platform/render/DataCodecs.h"

namespace vl {

enum class UIButtonTrigger { OnClick = 0, OnPress, OnRelease };

}  // namespace vl

VL_ENUM_NAMES(vl::UIButtonTrigger, {"OnClick", vl::UIButtonTrigger::OnClick}, {"OnPress", vl::UIButtonTrigger::OnPress},
              {"OnRelease", vl::UIButtonTrigger::OnRelease})

namespace vl {

class UIButtonMessage : public Component {
public:
    static void Describe(Describer<UIButtonMessage>& d);
    Ref<GameObject> target;
    std::string functionName;
    UIButtonTrigger trigger = UIButtonTrigger::OnClick;
    // Sends to the target's children as well.
    bool includeChildren = false;

    void Awake() override;
    void OnClick();
    void OnPress(bool down);
    // A collider's tap counts as the widget's click (buttons made of sprites and colliders).
    void OnMouseUpAsButton() { OnClick(); }

private:
    void Send();
};

}  // namespace vl
