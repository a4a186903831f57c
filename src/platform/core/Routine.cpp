/*
 * Connects coroutines to the scheduler through the RoutineState they share. Each awaiter records
 * in it what the routine waits for and in which frame the wait began, then suspends; the scheduler
 * later reads that record to decide when to resume.
 */
#include "platform/core/Routine.h"

#include <exception>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"

namespace vl {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame held so far must go first, or overwriting the handle would leak it.
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();  // never started
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine :: ") + (state->name.empty() ? "(unnamed)" : state->name) +
                   " stopped by an exception: " + e.what());
    } catch (...) {
        Log::Error("Routine :: " + state->name + " stopped by an exception");
    }
    // Counts as a normal end, so routines awaiting this one continue and the scheduler can free
    // the frame.
    state->done = true;
}

// Start runs the sub-routine to its first wait before the caller suspends. If it finishes there,
// the caller goes on without suspending. With no scheduler the null target has the same effect,
// and the sub-routine never runs.
Routine::promise_type::SubRoutineAwaiter Routine::promise_type::await_transform(Routine&& sub) {
    RoutineScheduler* sched = RoutineScheduler::Current();
    if (!sched) return {WaitRoutine{nullptr}};
    Component* owner = state->owned ? state->owner.get() : nullptr;
    RoutineHandle h = sched->Start(std::move(sub), owner);
    return {WaitRoutine{h.state()}};
}

void RoutineHandle::Stop() {
    if (state_ && RoutineScheduler::Current()) RoutineScheduler::Current()->Stop(state_);
}

const std::string& RoutineHandle::name() const {
    static const std::string empty;
    return state_ ? state_->name : empty;
}

static RoutineState& StateOf(RoutinePromise h) { return *h.promise().state; }

void WaitSeconds::await_suspend(RoutinePromise h) const {
    RoutineState& s = StateOf(h);
    s.wait = realtime ? WaitKind::Realtime : WaitKind::Seconds;
    // An absolute time on the chosen clock: waiting 1.5 seconds at time 10 stores 11.5.
    s.wakeTime = (realtime ? Time::realtimeSinceStartup : Time::time) + seconds;
    s.waitFrame = Time::frameCount;
}

void WaitNextFrame::await_suspend(RoutinePromise h) const {
    RoutineState& s = StateOf(h);
    s.wait = WaitKind::NextFrame;
    s.waitFrame = Time::frameCount;
}

void WaitEndOfFrame::await_suspend(RoutinePromise h) const {
    RoutineState& s = StateOf(h);
    s.wait = WaitKind::EndOfFrame;
    s.waitFrame = Time::frameCount;
}

void WaitUntilAwaiter::await_suspend(RoutinePromise h) {
    RoutineState& s = StateOf(h);
    s.wait = WaitKind::Until;
    s.until = std::move(predicate);
    s.waitFrame = Time::frameCount;
}

void WaitRoutine::await_suspend(RoutinePromise h) const {
    RoutineState& s = StateOf(h);
    s.wait = WaitKind::Routine;
    s.awaited = target;
    s.waitFrame = Time::frameCount;
}

}  // namespace vl
