/*
 * Keeps an on/off state and, in a group above 0, switches off the other toggles when one goes on.
 * Awake takes the starting state silently and Start settles the group. Later changes pass through
 * Set, which stores the value, clears the group, updates the sprite and then notifies.
 */
#include "platform/ui/UIToggle.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIWidget.h"

namespace vl {

VL_COMPONENT(UIToggle)

void UIToggle::Describe(Describer<UIToggle>& d) {
    d.field("group", &UIToggle::group);
    d.field("startsActive", &UIToggle::startsActive);
    d.field("optionCanBeNone", &UIToggle::optionCanBeNone);
    d.field("activeSprite", &UIToggle::activeSprite);
    d.field("eventReceiver", &UIToggle::eventReceiver);
    d.field("onChange", &UIToggle::onChangeBindings);
    d.message("OnClick", &UIToggle::OnClick);
}

void UIToggle::Awake() {
    MakeTouchable(gameObject());
    value_ = startsActive;
    Show();
}

void UIToggle::Start() {
    started_ = true;
    // Several toggles of a group may be set to start on; the others are switched off without
    // notice.
    if (value_ && group > 0)
        for (UIToggle* t : GameObject::FindObjectsOfType<UIToggle>(true))
            if (t != this && t->group == group && t->value_) t->Set(false, false);
}

UIToggle* UIToggle::GetActiveToggle(int g) {
    for (UIToggle* t : GameObject::FindObjectsOfType<UIToggle>(true))
        if (t->group == g && t->value_) return t;
    return nullptr;
}

void UIToggle::OnClick() {
    if (!isActiveAndEnabled()) return;
    // The lit toggle of a group ignores a click, or the group would be left with none on.
    if (value_ && group > 0 && !optionCanBeNone) return;
    Set(!value_);
}

void UIToggle::Show() {
    if (UIWidget* w = activeSprite.get()) w->SetAlpha(value_ ? 1.f : 0.f);
}

void UIToggle::Set(bool on, bool notify) {
    if (on == value_) return;
    // Stored before the loop, so handlers of toggles going off already read the new value.
    // Set(false) skips the loop, which ends the recursion.
    value_ = on;
    if (on && group > 0)
        for (UIToggle* t : GameObject::FindObjectsOfType<UIToggle>(true))
            if (t != this && t->group == group && t->value_) t->Set(false, notify);
    Show();
    if (!notify) return;
    // A handler may destroy this toggle, hence the checks before its members are used again.
    Ref<UIToggle> self(this);
    onChange(on);
    if (!self) return;
    EventBinding::FireAll(onChangeBindings, gameObject(), Value(on));
    if (!self) return;
    gameObject()->SendMessage("OnActivate", Value(on));
    if (GameObject* r = eventReceiver.get(); r && r != gameObject()) r->SendMessage("OnActivate", Value(on));
}

}  // namespace vl
