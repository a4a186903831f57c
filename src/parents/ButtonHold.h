/*
 * Shares one hold gesture between two buttons that differ only in what they do at its end.
 * Collider events and widget events lead to the same Press, ReleaseButton and Click, so either
 * kind of input works. The base class keeps the timers and flags and calls the pure virtual
 * Complete when the hold is over.
 */
#pragma once
// Buttons for grown-ups: they act only once held down for `holdingTime`
// seconds, while a bar fills; let go early, the bar drains in a fifth of a
// second. `ButtonHold` then opens a scene, `ButtonHoldLogin` sends a message.
#include <string>

#include "platform/core/Component.h"

class ScriptProgressBar;

class HoldButtonBase : public vl::Component {
public:
    vl::Ref<ScriptProgressBar> progressBar;
    float holdingTime = 3.f;
    // Lets a plain click complete at once, without the hold.
    bool isSimpleButton = false;
    float elapsedTime = 0.f;
    // Counts down from holdingTime and may pass below zero, which ends the hold; elapsedTime is
    // clamped to the bar's range and could not show that.
    float timeLeft = 0.f;
    bool pressed = false;
    bool loading = false;

    // The bar starts empty.
    void Start() override { SetProgress(0.f); }
    void LateUpdate() override;
    void ReleaseButton() { pressed = false; }
    void SetProgress(float value);

    // Collider events.
    void OnMouseDown() { Press(); }
    void OnMouseUp() { ReleaseButton(); }
    void OnMouseUpAsButton() { Click(); }
    // Sliding off the button counts as letting go, so the press has to stay on it for the whole
    // hold.
    void OnMouseExit() { ReleaseButton(); }
    // Widget events.
    void OnPress(bool down) { down ? Press() : ReleaseButton(); }
    void OnClick() { Click(); }
    void OnDragOut() { ReleaseButton(); }

protected:
    // The shared members belong to the base class, so `&T::` yields a pointer to a base member;
    // the casts turn it into a member pointer of T, the type this describer is for.
    template <class T>
    static void DescribeHold(vl::Describer<T>& d) {
        d.field("progressBar", static_cast<vl::Ref<ScriptProgressBar> T::*>(&T::progressBar));
        d.field("holdingTime", static_cast<float T::*>(&T::holdingTime));
        d.field("isSimpleButton", static_cast<bool T::*>(&T::isSimpleButton));
        d.message("OnMouseDown", static_cast<void (T::*)()>(&T::OnMouseDown));
        d.message("OnMouseUp", static_cast<void (T::*)()>(&T::OnMouseUp));
        d.message("OnMouseUpAsButton", static_cast<void (T::*)()>(&T::OnMouseUpAsButton));
        d.message("OnMouseExit", static_cast<void (T::*)()>(&T::OnMouseExit));
        d.message("OnPress", static_cast<void (T::*)(bool)>(&T::OnPress));
        d.message("OnClick", static_cast<void (T::*)()>(&T::OnClick));
        d.message("OnDragOut", static_cast<void (T::*)()>(&T::OnDragOut));
        d.message("ReleaseButton", static_cast<void (T::*)()>(&T::ReleaseButton));
    }
    virtual void Complete() = 0;

private:
    void Press();
    void Click();
    void Finish();
};

class ButtonHold : public HoldButtonBase {
public:
    static void Describe(vl::Describer<ButtonHold>& d);
    std::string sceneToLoad = "SceneParents";
    void OpenScene();

protected:
    void Complete() override { OpenScene(); }
};

class ButtonHoldLogin : public HoldButtonBase {
public:
    static void Describe(vl::Describer<ButtonHoldLogin>& d);
    vl::Ref<vl::GameObject> SendMessageGo;
    std::string SendMessageFunction;
    void SendMessage();

protected:
    void Complete() override { SendMessage(); }
};
