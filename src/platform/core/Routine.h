#pragma once
// Timed routines: C++20 coroutines run by the engine, one step per frame.
//
//   Routine Level::PlayIntro() { co_await Wait(1.5f); ...; co_await talk; }
//
// A routine starts with StartRoutine and runs at once up to its first wait.
// It belongs to the component that started it: it stops when that component
// is destroyed or its object deactivated, by handle, by name, or all at once.
// A routine stopped while it runs ends at its next wait.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/Ref.h"

namespace vl {

class Component;

enum class WaitKind { None, Seconds, Realtime, NextFrame, EndOfFrame, Until, Routine };

struct RoutineState {
    std::coroutine_handle<> handle;
    Ref<Component> owner;
    bool owned = false;
    std::string name;
    WaitKind wait = WaitKind::None;
    double wakeTime = 0;
    std::int64_t waitFrame = 0;
    bool waitedInEndPass = false;
    std::function<bool()> until;
    std::shared_ptr<RoutineState> awaited;
    bool started = false;
    bool done = false;
    bool stopped = false;
    bool running = false;
    bool finished() const { return done || stopped; }
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    // Started and neither finished nor stopped.
    bool running() const { return state_ && state_->started && !state_->finished(); }
    bool finished() const { return !state_ || state_->finished(); }
    void Stop();
    const std::string& name() const;
    explicit operator bool() const { return state_ != nullptr; }
    bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    // Hands the coroutine to the scheduler.
    Handle Release() { Handle h = h_; h_ = {}; return h; }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;

public:
    struct promise_type {
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() { state->done = true; }
        void unhandled_exception();

        // co_await on a routine value starts it on the same owner and waits for its end.
        struct SubRoutineAwaiter;
        SubRoutineAwaiter await_transform(Routine&& sub);
        template <class A>
        A&& await_transform(A&& a) { return static_cast<A&&>(a); }
    };
};

using RoutinePromise = std::coroutine_handle<Routine::promise_type>;

struct WaitSeconds {
    double seconds;
    bool realtime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutinePromise h) const;
    void await_resume() const noexcept {}
};

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutinePromise h) const;
    void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutinePromise h) const;
    void await_resume() const noexcept {}
};

struct WaitUntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(RoutinePromise h);
    void await_resume() const noexcept {}
};

struct WaitRoutine {
    std::shared_ptr<RoutineState> target;
    bool await_ready() const noexcept { return !target || target->finished(); }
    void await_suspend(RoutinePromise h) const;
    void await_resume() const noexcept {}
};

inline WaitRoutine operator co_await(const RoutineHandle& h) { return WaitRoutine{h.state()}; }

struct Routine::promise_type::SubRoutineAwaiter : WaitRoutine {};

// Seconds of game time (pause excluded). Resumes on the first frame at or after the time.
inline WaitSeconds Wait(float seconds) { return {seconds, false}; }
inline WaitSeconds WaitRealtime(float seconds) { return {seconds, true}; }
inline WaitNextFrame NextFrame() { return {}; }
inline WaitEndOfFrame EndOfFrame() { return {}; }
// GCC 12 destroys a temporary with a destructor twice when it stands inside a
// co_await expression (a lambda capturing a shared_ptr, say). Such predicates
// must be named first: `auto done = [t] { ... }; co_await WaitUntil(done);`.
template <class F>
WaitUntilAwaiter WaitUntil(F&& predicate) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "name a predicate that owns something before co_await WaitUntil(...)");
    return {std::function<bool()>(std::forward<F>(predicate))};
}

}  // namespace vl
