#pragma once
// Fades a panel in and out through its group alpha (the UIPanel's), scaling
// it at the same time: a fade-in grows or shrinks from `fadeInScale` to 1, a
// fade-out goes from 1 to `fadeOutScale`. With `manageIsActive` a fade-in
// switches the object on and the end of a fade-out switches it off.
#include "platform/anim/Tween.h"
#include "platform/core/Component.h"
#include "platform/ui/UIPanel.h"

class UIFade : public vl::Component {
public:
    static void Describe(vl::Describer<UIFade>& d);

    float fadeInSpeed = 0.25f;
    float fadeOutSpeed = 0.25f;
    float fadeInScale = 1.f;
    float fadeOutScale = 1.f;
    bool manageIsActive = true;
    bool closedAtStart = false;
    vl::Ref<vl::UIPanel> canvasGroup;
    float currentScaleAnim = 1.f;

    // The panel on its own object, looked up once.
    vl::UIPanel* CanvaGroup();

    void Start() override;
    void FadeIn() { FadeIn(fadeInSpeed, fadeInScale); }
    void FadeIn(float pDuration, float pScaleFrom);
    void FadeOut() { FadeOut(fadeOutSpeed, fadeOutScale); }
    void FadeOut(float pDuration) { FadeOut(pDuration, 1.f); }
    void FadeOut(float pDuration, float pScaleTo);
    void UpdateAnim(float pValue);
    void FadeOutCompleted();
    float GetAlpha();
    void Activate(bool pActivate);

private:
    // A new fade, or Activate, ends the running one without its completion,
    // so a panel faded in during a fade-out stays on.
    void StopFade();
    vl::Tween Animate(float from, float to, float duration);
    vl::Tween fade_{nullptr};
    bool lookedUp_ = false;
};
