/*
 * Drives the hold gesture frame by frame: a press resets both timers, LateUpdate runs them while
 * the button is down, and a finished hold goes through Finish to the subclass's Complete. A
 * release only clears the pressed flag; the same LateUpdate then drains the bar.
 */
#include "parents/ButtonHold.h"

#include <algorithm>

#include "interaction/SceneManager.h"
#include "interaction/ScriptProgressBar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

VL_COMPONENT(ButtonHold)
VL_COMPONENT(ButtonHoldLogin)

void ButtonHold::Describe(vl::Describer<ButtonHold>& d) {
    DescribeHold(d);
    d.field("sceneToLoad", &ButtonHold::sceneToLoad);
}

void ButtonHoldLogin::Describe(vl::Describer<ButtonHoldLogin>& d) {
    DescribeHold(d);
    d.field("SendMessageGo", &ButtonHoldLogin::SendMessageGo);
    d.field("SendMessageFunction", &ButtonHoldLogin::SendMessageFunction);
}

void HoldButtonBase::Press() {
    pressed = true;
    elapsedTime = 0.f;
    timeLeft = holdingTime;
}

void HoldButtonBase::Click() {
    if (isSimpleButton && !loading) Finish();
}

// Raises loading before Complete runs, so a later simple click is ignored and the bar stays where
// it is instead of draining.
void HoldButtonBase::Finish() {
    loading = true;
    pressed = false;
    Complete();
}

void HoldButtonBase::SetProgress(float value) {
    elapsedTime = std::clamp(value, 0.f, holdingTime);
    // A hold time of zero shows a full bar instead of dividing by zero.
    if (progressBar) progressBar->SetProgress(holdingTime > 0.f ? elapsedTime / holdingTime : 1.f);
}

void HoldButtonBase::LateUpdate() {
    float dt = vl::Time::deltaTime;
    if (pressed) {
        timeLeft -= dt;
        SetProgress(elapsedTime + dt);
        if (timeLeft < 0.f) Finish();
    } else if (elapsedTime > 0.f && !loading) {
        // With a hold of 3 s, a frame of 0.02 s takes off 0.3, so a full bar is empty after ten
        // frames.
        SetProgress(elapsedTime - dt * holdingTime * 5.f);
    }
}

void ButtonHold::OpenScene() { SceneManager::Shared().LoadScene(sceneToLoad, TransitionType::IN_OUT); }

void ButtonHoldLogin::SendMessage() {
    if (SendMessageGo && !SendMessageFunction.empty()) {
        vl::Log::Info("ButtonHoldLogin :: SendMessage :: " + SendMessageFunction);
        SendMessageGo->SendMessage(SendMessageFunction, {}, vl::SendMessageOptions::RequireReceiver);
        return;
    }
    vl::Log::Error("Can't send message");
}
