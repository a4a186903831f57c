/*
 * Multiplies the target's local scale by a factor on press and divides it out again on release.
 * The widget listener and the pointer messages both end in the same two methods, which work on the
 * current scale and store no original, so each press counts on one matching release.
 */
#include "interaction/ScaleOnClic.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UIEventListener.h"

using namespace vl;

void ScaleOnClic::Describe(Describer<ScaleOnClic>& d) {
    d.field("kScaleClicked", &ScaleOnClic::kScaleClicked);
    d.field("tweenScale", &ScaleOnClic::tweenScale);
    d.message("OnMouseDown", &ScaleOnClic::OnMouseDown);
    d.message("OnMouseUp", &ScaleOnClic::OnMouseUp);
}
VL_COMPONENT(ScaleOnClic)

void ScaleOnClic::Start() {
    if (kScaleClicked == 0)
        Log::Warning("ScaleOnClic :: Start: kScaleClicked 0 would flatten " + name() + ", its scale is left alone");
    auto* l = UIEventListener::Get(gameObject());
    l->onPress.Add(this, &ScaleOnClic::OnWidgetPress);
    listener_ = l;
}

void ScaleOnClic::OnDestroy() {
    // The listener is held as a plain component reference, so it is cast back, and the removal is
    // skipped when nothing is there.
    if (auto* l = dynamic_cast<UIEventListener*>(listener_.get())) l->onPress.RemoveAll(this);
}

void ScaleOnClic::OnWidgetPress(GameObject*, bool pressed) {
    if (pressed) Pressed();
    else Released();
}

Transform* ScaleOnClic::Scaled() const { return tweenScale ? tweenScale->transform() : transform(); }

void ScaleOnClic::Pressed() {
    // A factor of 0 would lose the scale, and the release would then divide by zero.
    if (kScaleClicked == 0) return;
    Transform* t = Scaled();
    t->SetLocalScale(t->localScale() * kScaleClicked);
}

void ScaleOnClic::Released() {
    if (kScaleClicked == 0) return;
    Transform* t = Scaled();
    // With a factor of 0.5, a scale of 2 goes to 1 on press and back to 2 here.
    t->SetLocalScale(t->localScale() / kScaleClicked);
}
