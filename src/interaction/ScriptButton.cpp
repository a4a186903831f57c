/*
 * Turns pointer messages into a press that scales the button and a click that subclasses can
 * replace. OnMouseDown scales and sets pressed_; the first of a long drag or the release clears it
 * and undoes the scale, so each press is undone once. OnMouseUpAsButton calls the virtual Click
 * without looking at mClickCanceled, which leaves each Click to decide whether a cancelled press
 * counts.
 */
#include "interaction/ScriptButton.h"

#include "interaction/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/device/Analytics.h"
#include "platform/input/Input.h"

using namespace vl;

void ScriptButton::Describe(Describer<ScriptButton>& d) {
    d.field("clickTarget", &ScriptButton::clickTarget);
    d.messageField("message", &ScriptButton::message);
    d.field("kCancelDragDistance", &ScriptButton::kCancelDragDistance);
    d.field("kScaleClicked", &ScriptButton::kScaleClicked);
    d.message("OnMouseDown", &ScriptButton::OnMouseDown);
    d.message("OnMouseDrag", &ScriptButton::OnMouseDrag);
    d.message("OnMouseUp", &ScriptButton::OnMouseUp);
    d.message("OnMouseUpAsButton", &ScriptButton::OnMouseUpAsButton);
}
VL_COMPONENT(ScriptButton)

void ScriptButton::ScaleBy(float factor, bool divide) {
    if (factor == 0) {
        // A factor of 0 would make the button vanish and could never be undone.
        if (!warnedScale_) Log::Warning("ScriptButton :: kScaleClicked is 0 on " + name() + ", the button keeps its size");
        warnedScale_ = true;
        return;
    }
    // Dividing reverses the earlier multiplication: with a factor of 0.5, a scale of 2 goes to 1
    // and back to 2. The factor must keep its value between press and release, or the button ends
    // at another size.
    Transform* t = transform();
    t->SetLocalScale(divide ? t->localScale() / factor : t->localScale() * factor);
}

void ScriptButton::OnMouseDown() {
    mMouseDragStart = Input::mousePosition();
    mClickCanceled = false;
    pressed_ = true;
    ScaleBy(kScaleClicked, false);
}

void ScriptButton::OnMouseDrag() {
    if (mClickCanceled || !pressed_) return;
    Vector3 p = Input::mousePosition();
    // The limit itself still counts as a click: with 25, a slide of (20, 15) is exactly 25 long
    // and keeps the press, while (21, 15) cancels it.
    if (Vector2::Distance(static_cast<Vector2>(p), static_cast<Vector2>(mMouseDragStart)) > kCancelDragDistance) {
        mClickCanceled = true;
        pressed_ = false;
        ScaleBy(kScaleClicked, true);
    }
}

void ScriptButton::OnMouseUp() {
    // After a cancelled drag the scale is already restored, and dividing again would leave the
    // button at the wrong size.
    if (!pressed_) return;
    pressed_ = false;
    ScaleBy(kScaleClicked, true);
}

void ScriptButton::OnMouseUpAsButton() { Click(); }

void ScriptButton::Click() {
    Analytics::LogEvent("level_opened_" + message);
    if (mClickCanceled || !clickTarget) return;
    clickTarget->SendMessage(message, SendMessageOptions::RequireReceiver);
}

void ScriptButtonBackMenu::Describe(Describer<ScriptButtonBackMenu>& d) { d.base<ScriptButton>(); }
VL_COMPONENT(ScriptButtonBackMenu)

void ScriptButtonBackMenu::Click() { SceneManager::Shared().LoadScene("SceneMenu", TransitionType::NONE); }

void ScriptButtonBackStore::Describe(Describer<ScriptButtonBackStore>& d) { d.base<ScriptButton>(); }
VL_COMPONENT(ScriptButtonBackStore)

void ScriptButtonBackStore::Click() { SceneManager::Shared().LoadScene("SceneStore", TransitionType::IN_OUT); }

void ScriptButtonWithSource::Describe(Describer<ScriptButtonWithSource>& d) { d.base<ScriptButton>(); }
VL_COMPONENT(ScriptButtonWithSource)

void ScriptButtonWithSource::Click() {
    if (mClickCanceled) return;
    if (!clickTarget) {
        Log::Error("ScriptButtonWithSource :: Click :: no clickTarget on " + name());
        return;
    }
    clickTarget->SendMessage(message, Value(gameObject()), SendMessageOptions::RequireReceiver);
}
