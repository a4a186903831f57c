/*
 * Grows a popup after a press and shrinks it after a release, each after its own delay. Mouse
 * messages and widget events both feed it, and each press or release stops the waiting routine
 * first, so the latest one wins.
 */
#include "interaction/Popup.h"

#include "platform/anim/Tween.h"
#include "platform/ui/UIEventListener.h"

using namespace vl;

void Popup::Describe(Describer<Popup>& d) {
    d.field("popup", &Popup::popup);
    d.field("appearDelay", &Popup::appearDelay);
    d.field("closeDelay", &Popup::closeDelay);
    d.message("OnMouseDown", &Popup::OnPressed);
    d.message("OnMouseUp", &Popup::OnReleased);
    d.message("OnMouseExit", &Popup::OnMouseExit);
    d.message("ReleasePopup", &Popup::ReleasePopup);
}
VL_COMPONENT(Popup)

void Popup::Start() {
    auto* listener = UIEventListener::Get(gameObject());
    listener->onPress.Add(this, &Popup::OnWidgetPress);
    listener->onDragOver.Add(this, &Popup::OnWidgetDragOver);
}

void Popup::OnDestroy() {
    if (auto* listener = GetComponent<UIEventListener>()) {
        // The listener is a separate component and may outlive this one, so it must not keep
        // callbacks into it.
        listener->onPress.RemoveAll(this);
        listener->onDragOver.RemoveAll(this);
    }
    Tween::Stop(gameObject(), TweenProperty::Scale);
}

void Popup::OnPressed() {
    StopAllRoutines();
    pressed = true;
    StartRoutine(ShowPopup());
}

void Popup::OnReleased() {
    // A release within appearDelay drops the waiting ShowPopup, so a short tap does not open the
    // popup.
    StopAllRoutines();
    pressed = false;
    StartRoutine(HidePopup());
}

void Popup::OnMouseExit() {
    // A pointer that merely passes over without a press starts no hide.
    if (pressed) OnReleased();
}

void Popup::ReleasePopup() {
    // A duration of 0 closes the popup without closeDelay or easing.
    if (popup) Tween::ScaleTo(popup.get(), Vector3::zero(), 0.f);
}

Routine Popup::ShowPopup() {
    Tween::Stop(gameObject(), TweenProperty::Scale);
    co_await Wait(appearDelay);
    if (popup) Tween::ScaleTo(popup.get(), Vector3::one(), animTime).Ease(Ease::OutBack);
}

Routine Popup::HidePopup() {
    Tween::Stop(gameObject(), TweenProperty::Scale);
    co_await Wait(closeDelay);
    if (popup) Tween::ScaleTo(popup.get(), Vector3::zero(), animTime).Ease(Ease::InCirc);
}
