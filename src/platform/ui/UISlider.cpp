/*
 * Turns the pointer's place along the widget into a value from 0 to 1 and shows it as the fill of
 * the foreground sprite. Press and drag both go through FromPointer to SetValue, which clamps,
 * redraws and notifies.
 */
#include "platform/ui/UISlider.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UISprite.h"

namespace vl {

VL_COMPONENT(UISlider)

void UISlider::Describe(Describer<UISlider>& d) {
    d.field("foreground", &UISlider::foreground);
    d.field("value", &UISlider::value_);
    d.message("OnPress", &UISlider::OnPress);
    d.message("OnDrag", &UISlider::OnDrag);
}

void UISlider::Awake() {
    MakeTouchable(gameObject());
    // The described field fills value_ directly, so the sprite is brought into line here, without
    // onChange.
    if (UISprite* f = foreground.get()) {
        f->type = UISpriteType::Filled;
        f->fillAmount = value_;
    }
}

void UISlider::SetValue(float v) {
    v = Mathf::Clamp01(v);
    // Done before the equality test, so setting the same value still refreshes the sprite but
    // raises no event.
    if (UISprite* f = foreground.get()) {
        f->type = UISpriteType::Filled;
        f->fillAmount = v;
    }
    if (v == value_) return;
    value_ = v;
    onChange(v);
}

void UISlider::FromPointer() {
    auto* w = GetComponent<UIWidget>();
    Vector2 l;
    if (!w || !w->ScreenToLocal(UIEventSystem::pointerPosition(), l)) return;
    Rect r = w->LocalRect();
    // With a rect from -100 to 100, a pointer at local x 50 gives 150 / 200 = 0.75.
    if (r.width > 0) SetValue((l.x - r.x) / r.width);
}

void UISlider::OnPress(bool down) {
    if (down) FromPointer();
}

void UISlider::OnDrag(Vector2) { FromPointer(); }

}  // namespace vl
