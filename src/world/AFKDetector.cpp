/*
 * Works as a two-state watch driven by Update. PlayerAction stamps the time of the last press, and
 * shouldDetect, true while the player counts as present, limits each message to one per change of
 * state.
 */
#include "world/AFKDetector.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

using namespace vl;

void AFKDetector::Describe(Describer<AFKDetector>& d) {
    d.field("InactiveTime", &AFKDetector::InactiveTime);
    d.field("target", &AFKDetector::target);
    d.messageField("AFKFunctionName", &AFKDetector::AFKFunctionName);
    d.messageField("ComeBackFunctionName", &AFKDetector::ComeBackFunctionName);
    d.field("DEBUG", &AFKDetector::DEBUG);
    d.message("PlayerAction", &AFKDetector::PlayerAction);
}
VL_COMPONENT(AFKDetector)

void AFKDetector::Awake() { PlayerAction(); }

void AFKDetector::Send(const std::string& method) {
    if (target && !method.empty()) target->SendMessage(method, Value(gameObject()));
}

void AFKDetector::PlayerAction() {
    lastActionTime = static_cast<float>(Time::time);
    // False here means the away message has gone out, so a return is due. The call from Awake
    // finds the default true and sends nothing.
    if (!shouldDetect) {
        Send(ComeBackFunctionName);
        if (DEBUG) Log::Info("AFKDetector :: Player Came back");
    }
    shouldDetect = true;
}

void AFKDetector::Update() {
    if (Input::GetMouseButton(MOUSE_LEFT)) {
        PlayerAction();
        if (DEBUG) Log::Info("AFKDetector :: Mouse action detected");
    }
    // With InactiveTime 10 and a last press at 5, this fires on the first frame after 15.
    if (shouldDetect && Time::time > lastActionTime + InactiveTime) {
        shouldDetect = false;
        Send(AFKFunctionName);
        if (DEBUG) Log::Info("AFKDetector :: AFK detected");
    }
}
