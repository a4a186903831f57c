/*
 * Adds up frame time and has it booked on pause or through callOnDestroy.
 */
#include "learner/Timer.h"

#include "learner/AccountManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

using namespace vl;

void Timer::Describe(Describer<Timer>& d) { d.field("timer", &Timer::timer); }
VL_COMPONENT(Timer)

void Timer::Awake() {
    Object::DontDestroyOnLoad(gameObject());
    timer = 0;
}

void Timer::Update() { timer += Time::deltaTime; }

void Timer::OnApplicationPause(bool paused) {
    // Coming back from a pause books nothing; counting goes on from the reset timer.
    if (paused) AccountManager::Shared().UpdateTimeOnCurrentKidAndResetTimer();
}

void Timer::OnApplicationQuit() { quitBooked_ = true; }

void Timer::OnDestroy() {
    // Judged in whole seconds: after a quit, 0.9 seconds left are dropped, while 2.4 still reach
    // the callback.
    if (quitBooked_ && GetTimer() == 0) return;
    if (callOnDestroy) callOnDestroy(*this);
}

uint32_t Timer::GetTimer() const { return timer <= 0 ? 0u : static_cast<uint32_t>(timer); }
