/*
 * Keeps the list of started routines and resumes those whose wait is over. Start runs a routine at
 * once to its first wait; after that Tick and TickEndOfFrame each make a pass over the list.
 * Resuming or destroying a frame runs arbitrary routine code that can start or stop others, so the
 * loops hold shared copies of the states, and finished entries are erased only at the end of a
 * pass.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace vl {
namespace {
RoutineScheduler* gCurrent = nullptr;
// Lets a wait end when rounding leaves the clock a hair short: a wake time of 11.5 is met at
// 11.49999995.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

RoutineScheduler::RoutineScheduler() { gCurrent = this; }

RoutineScheduler::~RoutineScheduler() {
    Clear();
    if (gCurrent == this) gCurrent = nullptr;
}

RoutineScheduler* RoutineScheduler::Current() { return gCurrent; }

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner, std::string name) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    std::shared_ptr<RoutineState> s = h.promise().state;
    s->handle = h;
    s->owner = owner;
    s->owned = owner != nullptr;
    s->name = std::move(name);
    s->started = true;
    // Listed before it first runs, so StopOwned and HasOwned can find it from inside its own body.
    routines_.push_back(s);
    Resume(s);
    return RoutineHandle(s);
}

// A frame may only be destroyed while suspended, so a running one is left for Resume to free. The
// handle is cleared before destroy because destructors of the routine's locals may call Stop and
// come back here.
void RoutineScheduler::Free(RoutineState& s) {
    if (s.handle && !s.running) {
        auto h = s.handle;
        s.handle = {};
        h.destroy();
    }
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& keep) {
    RoutineState& s = *keep;
    if (!s.handle || s.finished()) return;
    // The old wait is wiped before resuming, since the next co_await writes its own into the same
    // fields.
    s.wait = WaitKind::None;
    s.until = nullptr;
    s.awaited.reset();
    s.waitedInEndPass = inEndPass_;
    s.running = true;
    ++resumes_;
    s.handle.resume();
    s.running = false;
    s.waitedInEndPass = inEndPass_;
    if (s.finished()) Free(s);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->finished()) return;
    s->stopped = true;
    // A routine that stops itself ends at its next wait; Resume frees it then.
    Free(*s);
}

// Without a name, stops everything the component owns; with one, only routines of that name.
void RoutineScheduler::StopOwned(const Component* owner, const std::string* name) {
    // Copy: stopping destroys frames, whose locals may stop further routines.
    auto snapshot = routines_;
    for (auto& s : snapshot) {
        if (!s->owned || s->finished()) continue;
        // By identity: the owner may already read as destroyed.
        if (s->owner.identity() != owner->control().get()) continue;
        if (name && s->name != *name) continue;
        Stop(s);
    }
}

bool RoutineScheduler::HasOwned(const Component* owner, const std::string& name) const {
    return std::any_of(routines_.begin(), routines_.end(), [&](const auto& s) {
        return s->owned && !s->finished() && s->owner.identity() == owner->control().get() && s->name == name;
    });
}

// Timed, next-frame and predicate waits need a later frame, so even Wait(0) skips to the next one.
// An end-of-frame wait begun in the normal pass of frame 7 ends in frame 7's end pass; one begun
// during that end pass holds until frame 8.
bool RoutineScheduler::Ready(const RoutineState& s, bool endPass) const {
    bool laterFrame = Time::frameCount > s.waitFrame;
    switch (s.wait) {
        case WaitKind::None: return true;
        case WaitKind::Seconds: return laterFrame && Time::time + kTimeEpsilon >= s.wakeTime;
        case WaitKind::Realtime: return laterFrame && Time::realtimeSinceStartup + kTimeEpsilon >= s.wakeTime;
        case WaitKind::NextFrame: return laterFrame;
        case WaitKind::EndOfFrame: return endPass && (laterFrame || !s.waitedInEndPass);
        case WaitKind::Until: return laterFrame && s.until && s.until();
        case WaitKind::Routine: return !s.awaited || s.awaited->finished();
    }
    return false;
}

void RoutineScheduler::Pass(bool endPass) {
    inEndPass_ = endPass;
    // Index loop: routines started during the pass are appended and already ran to their first wait.
    size_t n = routines_.size();
    // The second test guards against the list shrinking while a routine runs, as Clear would make
    // it do.
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        std::shared_ptr<RoutineState> s = routines_[i];
        if (s->finished()) continue;
        if (s->owned && !s->owner) { Stop(s); continue; }
        // The end pass serves only end-of-frame waits and routines awaiting others; timers and
        // predicates are left to Tick.
        if (endPass && s->wait != WaitKind::EndOfFrame && s->wait != WaitKind::Routine) continue;
        if (Ready(*s, endPass)) Resume(s);
    }
    // A routine waiting on another that ended in this pass goes on in the same frame.
    for (bool progress = true; progress;) {
        progress = false;
        for (size_t i = 0; i < routines_.size(); ++i) {
            std::shared_ptr<RoutineState> s = routines_[i];
            if (s->finished() || s->wait != WaitKind::Routine) continue;
            if (s->owned && !s->owner) { Stop(s); continue; }
            if (!s->awaited || s->awaited->finished()) { Resume(s); progress = true; }
        }
    }
    inEndPass_ = false;
    Compact();
}

// Tells how long the passes can be idle: 0 when something needs the next pass, infinity when
// nothing is pending. At time 10, game-time wakes at 12 and 11.5 give 1.5. Predicates count as
// immediate work because they must be polled, and an overdue timer is raised to 0.
double RoutineScheduler::SecondsUntilWork() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& s : routines_) {
        if (s->finished()) continue;
        if (s->owned && !s->owner) return 0;
        switch (s->wait) {
            case WaitKind::Seconds: soonest = std::min(soonest, s->wakeTime - Time::time); break;
            case WaitKind::Realtime: soonest = std::min(soonest, s->wakeTime - Time::realtimeSinceStartup); break;
            // Goes on when the awaited routine ends, which has a wait of its own.
            case WaitKind::Routine: if (!s->awaited || s->awaited->finished()) return 0; break;
            default: return 0;
        }
    }
    return std::max(0.0, soonest);
}

void RoutineScheduler::Tick() { Pass(false); }
void RoutineScheduler::TickEndOfFrame() { Pass(true); }

// A stopped routine that is still running keeps its handle, so its entry stays until Resume has
// freed the frame.
void RoutineScheduler::Compact() {
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const auto& s) { return s->finished() && !s->handle; }),
                    routines_.end());
}

void RoutineScheduler::Clear() {
    // The list is emptied before any frame is destroyed, so destructors that start or stop
    // routines can't disturb this loop.
    auto all = std::move(routines_);
    routines_.clear();
    for (auto& s : all) {
        s->stopped = true;
        Free(*s);
    }
}

size_t RoutineScheduler::Count() const {
    return std::count_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s->finished(); });
}

}  // namespace vl
