/*
 * Swings the camera with a routine that starts one tween per leg and waits out its duration before
 * the next. The routine is started and stopped under the name "AFK", so both calls must use the
 * same string.
 */
#include "world/AFKScroll.h"

#include <algorithm>

#include "platform/anim/Tween.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

using namespace vl;

void AFKScroll::Describe(Describer<AFKScroll>& d) {
    d.field("MainCamera", &AFKScroll::MainCamera);
    d.field("Camera_X_Move", &AFKScroll::Camera_X_Move);
    d.field("Camera_Move_Time", &AFKScroll::Camera_Move_Time);
    d.field("MaxDestination", &AFKScroll::MaxDestination);
    d.message("AFKDetected", &AFKScroll::AFKDetected);
    d.message("ComeBackDetected", &AFKScroll::ComeBackDetected);
    d.message("AFK", &AFKScroll::AFK);
}
VL_COMPONENT(AFKScroll)

void AFKScroll::AFKDetected() { StartRoutine(AFK(), "AFK"); }

void AFKScroll::ComeBackDetected() {
    // Both stops are needed: the routine would start another leg, and the running tween would
    // finish its own.
    StopRoutine("AFK");
    if (MainCamera) Tween::Stop(MainCamera->gameObject());
}

Routine AFKScroll::AFK() {
    if (!MainCamera) co_return;
    startXPosition = MainCamera->transform()->position().x;
    while (MainCamera) {
        // From 4 with a move of 1 and a limit of 4.5, the camera goes to 4.5.
        float to = std::min(startXPosition + Camera_X_Move, MaxDestination);
        Tween::MoveX(MainCamera->gameObject(), to, Camera_Move_Time).Ease(Ease::InOutSine);
        co_await Wait(Camera_Move_Time);
        if (!MainCamera) break;
        Tween::MoveX(MainCamera->gameObject(), startXPosition, Camera_Move_Time).Ease(Ease::InOutSine);
        co_await Wait(Camera_Move_Time);
    }
}
