/*
 * Start and both forms of the message lead to DestroyTimerMessage(float), which schedules the
 * destruction and calls CallMessageFunc without waiting for it. The form without an argument uses
 * `timeBeforeDestroy`.
 */
#include "interaction/AutoDestroyAfterTimerBeh.h"

using namespace vl;

void AutoDestroyAfterTimerBeh::Describe(Describer<AutoDestroyAfterTimerBeh>& d) {
    d.base<SpriteBehaviorBase>();
    d.field("timeBeforeDestroy", &AutoDestroyAfterTimerBeh::timeBeforeDestroy);
    d.field("currentTime", &AutoDestroyAfterTimerBeh::currentTime);
    d.field("startOnDestroyTimerMessage", &AutoDestroyAfterTimerBeh::startOnDestroyTimerMessage);
    // Two overloads share this message name; the casts choose one each, as the bare member name
    // would be ambiguous.
    d.message("DestroyTimerMessage", static_cast<void (AutoDestroyAfterTimerBeh::*)()>(&AutoDestroyAfterTimerBeh::DestroyTimerMessage));
    d.message("DestroyTimerMessage", static_cast<void (AutoDestroyAfterTimerBeh::*)(float)>(&AutoDestroyAfterTimerBeh::DestroyTimerMessage));
}
VL_COMPONENT(AutoDestroyAfterTimerBeh)

void AutoDestroyAfterTimerBeh::Start() {
    if (!startOnDestroyTimerMessage) DestroyTimerMessage(timeBeforeDestroy);
}

void AutoDestroyAfterTimerBeh::DestroyTimerMessage(float timeToWait) {
    Object::Destroy(gameObject(), timeToWait);
    CallMessageFunc();
}
