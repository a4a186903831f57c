/*
 * WaitAndSend starts a coroutine with the time read at that moment, then runs the base class's
 * finish; changing timeToWait later does not alter a wait already started.
 */
#include "interaction/WaitAndSendMessageBeh.h"

using namespace vl;

void WaitAndSendMessageBeh::Describe(Describer<WaitAndSendMessageBeh>& d) {
    d.base<SpriteBehaviorBase>();
    d.field("timeToWait", &WaitAndSendMessageBeh::timeToWait);
    d.message("WaitAndSend", &WaitAndSendMessageBeh::WaitAndSend);
}
VL_COMPONENT(WaitAndSendMessageBeh)

void WaitAndSendMessageBeh::WaitAndSend() { StartRoutine(WaitThenSend(timeToWait)); }

Routine WaitAndSendMessageBeh::WaitThenSend(float seconds) {
    co_await Wait(seconds);
    CallMessageFunc();
}
