/*
 * Forwards a widget's click, press or release as a named message to a target object. The handlers
 * compare the event with `trigger`, and Send delivers at most one message or broadcast, passing
 * this object as the argument.
 */
#include "platform/ui/UIButtonMessage.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIWidget.h"

namespace vl {

VL_COMPONENT(UIButtonMessage)

void UIButtonMessage::Describe(Describer<UIButtonMessage>& d) {
    d.field("target", &UIButtonMessage::target);
    d.messageField("functionName", &UIButtonMessage::functionName);
    d.field("trigger", &UIButtonMessage::trigger);
    d.field("includeChildren", &UIButtonMessage::includeChildren);
    d.message("OnClick", &UIButtonMessage::OnClick);
    d.message("OnPress", &UIButtonMessage::OnPress);
    d.message("OnMouseUpAsButton", &UIButtonMessage::OnMouseUpAsButton);
}

void UIButtonMessage::Awake() { MakeTouchable(gameObject()); }

void UIButtonMessage::Send() {
    // Does nothing while the component is inactive or no function is named.
    if (!isActiveAndEnabled() || functionName.empty()) return;
    GameObject* t = target ? target.get() : gameObject();
    if (!t) return;
    if (includeChildren) t->BroadcastMessage(functionName, Value(gameObject()));
    else t->SendMessage(functionName, Value(gameObject()));
}

void UIButtonMessage::OnClick() {
    if (trigger == UIButtonTrigger::OnClick) Send();
}

void UIButtonMessage::OnPress(bool down) {
    // OnPress reports both edges: true matches the OnPress trigger and false matches OnRelease.
    if ((down && trigger == UIButtonTrigger::OnPress) || (!down && trigger == UIButtonTrigger::OnRelease)) Send();
}

}  // namespace vl
