/*
 * Handles presses and clicks on a button. A press shrinks the object and a release restores it; a
 * click fires the bound methods, then the code handlers, with current() naming this button
 * meanwhile. Disabling fades the child widgets and remembers their colours for enabling.
 */
#include "platform/ui/UIButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIWidget.h"

namespace vl {
namespace {
UIButton* gCurrent = nullptr;
}

VL_COMPONENT(UIButton)

void UIButton::Describe(Describer<UIButton>& d) {
    d.field("onClick", &UIButton::onClick);
    d.field("pressedScale", &UIButton::pressedScale);
    d.field("isEnabled", &UIButton::isEnabled_);
    d.message("OnPress", &UIButton::OnPress);
    d.message("OnClick", &UIButton::OnClick);
}

UIButton* UIButton::current() { return gCurrent; }

void UIButton::Awake() { MakeTouchable(gameObject()); }

void UIButton::Start() {
    // SetIsEnabled ignores a value that doesn't change, so the flag is flipped first to make a
    // button loaded as disabled fade.
    if (!isEnabled_) {
        isEnabled_ = true;
        SetIsEnabled(false);
    }
}

void UIButton::SetIsEnabled(bool on) {
    if (on == isEnabled_) return;
    isEnabled_ = on;
    auto widgets = gameObject()->GetComponentsInChildren<UIWidget>(true);
    if (!on) {
        restColors_.clear();
        for (UIWidget* w : widgets) {
            restColors_.push_back(w->color);
            Color c = w->color;
            float grey = (c.r + c.g + c.b) / 3;
            // Pure red has grey 1/3 and becomes about (0.53, 0.23, 0.23) at 60% alpha.
            w->color = Color(Mathf::Lerp(c.r, grey, 0.7f), Mathf::Lerp(c.g, grey, 0.7f), Mathf::Lerp(c.b, grey, 0.7f), c.a * 0.6f);
        }
    } else if (restColors_.size() == widgets.size()) {
        // Colours are matched by position, so they are restored only if the widget count is
        // unchanged.
        for (size_t i = 0; i < widgets.size(); ++i) widgets[i]->color = restColors_[i];
    }
}

void UIButton::Squeeze(bool down) {
    Transform* t = transform();
    if (down && !squeezed_) {
        restScale_ = t->localScale();
        t->SetLocalScale(restScale_ * pressedScale);
        squeezed_ = true;
    } else if (!down && squeezed_) {
        t->SetLocalScale(restScale_);
        squeezed_ = false;
    }
}

void UIButton::OnDisable() { Squeeze(false); }

void UIButton::OnPress(bool down) {
    // Releases still pass, so a button disabled while held gets its size back.
    if (!isEnabled_ && down) return;
    Squeeze(down);
}

void UIButton::OnClick() {
    if (!isEnabled_ || !isActiveAndEnabled()) return;
    UIButton* outer = gCurrent;
    gCurrent = this;
    // A binding may destroy this button, so the reference is checked before its own event is
    // touched.
    Ref<UIButton> self(this);
    EventBinding::FireAll(onClick, gameObject());
    if (self) onClickEvent();
    gCurrent = outer;
}

}  // namespace vl
