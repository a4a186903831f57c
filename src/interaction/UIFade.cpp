/*
 * Runs each fade as a tween of one value between 0 (hidden) and 1 (shown), which UpdateAnim turns
 * into the panel's alpha and the object's scale. Both directions share currentScaleAnim, the scale
 * that belongs to value 0, and a new fade stops the running one first. The end of a fade-out comes
 * back through "FadeOutCompleted".
 */
#include "interaction/UIFade.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

using namespace vl;

void UIFade::Describe(Describer<UIFade>& d) {
    d.field("fadeInSpeed", &UIFade::fadeInSpeed);
    d.field("fadeOutSpeed", &UIFade::fadeOutSpeed);
    d.field("fadeInScale", &UIFade::fadeInScale);
    d.field("fadeOutScale", &UIFade::fadeOutScale);
    d.field("manageIsActive", &UIFade::manageIsActive);
    d.field("closedAtStart", &UIFade::closedAtStart);
    d.message("FadeIn", static_cast<void (UIFade::*)()>(&UIFade::FadeIn));
    d.message("FadeOut", static_cast<void (UIFade::*)()>(&UIFade::FadeOut));
    d.message("FadeOut", static_cast<void (UIFade::*)(float)>(&UIFade::FadeOut));
    d.message("UpdateAnim", &UIFade::UpdateAnim);
    d.message("FadeOutCompleted", &UIFade::FadeOutCompleted);
    d.message("Activate", &UIFade::Activate);
}
VL_COMPONENT(UIFade)

UIPanel* UIFade::CanvaGroup() {
    // The flag is set even when no panel is found, so the search and the warning happen once.
    if (!lookedUp_) {
        lookedUp_ = true;
        canvasGroup = GetComponent<UIPanel>();
        if (!canvasGroup) Log::Warning("UIFade :: no panel on " + name() + "; only its scale fades");
    }
    return canvasGroup.get();
}

void UIFade::Start() {
    if (closedAtStart) gameObject()->SetActive(false);
}

void UIFade::StopFade() {
    if (fade_.running()) fade_.Stop();
}

Tween UIFade::Animate(float from, float to, float duration) {
    // The callback holds a Ref and tests it, so an update that comes after this component is gone
    // does nothing.
    Ref<UIFade> self(this);
    Tween t = Tween::ValueTo(gameObject(), from, to, duration).Ease(Ease::Linear).OnUpdate([self](float v) {
        if (self) self->UpdateAnim(v);
    });
    return t;
}

void UIFade::FadeIn(float pDuration, float pScaleFrom) {
    StopFade();
    if (manageIsActive) gameObject()->SetActive(true);
    fade_ = Animate(0.f, 1.f, pDuration);
    currentScaleAnim = pScaleFrom;
    // Applied at once, after the scale is set, so the object does not show its old look until the
    // tween's first update.
    UpdateAnim(0.f);
}

void UIFade::FadeOut(float pDuration, float pScaleTo) {
    StopFade();
    fade_ = Animate(1.f, 0.f, pDuration);
    fade_.OnComplete("FadeOutCompleted");
    currentScaleAnim = pScaleTo;
    UpdateAnim(1.f);
}

void UIFade::UpdateAnim(float pValue) {
    if (UIPanel* p = CanvaGroup()) p->alpha = pValue;
    // With currentScaleAnim at 0.5, value 0 gives scale 0.5, value 0.5 gives 0.75 and value 1
    // gives 1.
    float s = currentScaleAnim + (1.f - currentScaleAnim) * pValue;
    transform()->SetLocalScale({s, s, s});
}

void UIFade::FadeOutCompleted() {
    if (manageIsActive) gameObject()->SetActive(false);
}

float UIFade::GetAlpha() {
    UIPanel* p = CanvaGroup();
    return p ? p->alpha : 1.f;
}

void UIFade::Activate(bool pActivate) {
    StopFade();
    gameObject()->SetActive(pActivate);
    if (pActivate)
        if (UIPanel* p = CanvaGroup()) p->alpha = 1.f;
}
