/*
 * Gives components their link to the owning object, their enabled state, and calls by method name.
 * Named calls look the method up in type_, run it, and pass any routine it returns to the
 * scheduler with this component as owner. Invoke and its relatives are built on the same routines,
 * told apart by a name prefix. Without an object or a type, the accessors fall back to null or
 * fixed text and named calls fail.
 */
#include "platform/core/Component.h"

#include "platform/app/Engine.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Transform.h"

namespace vl {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    // The method returns a reference, so the fallback has to outlive the call.
    static const std::string none;
    return gameObject_ ? gameObject_->name() : none;
}

const std::string& Component::tag() const {
    static const std::string none;
    return gameObject_ ? gameObject_->tag() : none;
}

bool Component::CompareTag(const std::string& t) const { return gameObject_ && gameObject_->CompareTag(t); }

const std::string& Component::typeName() const {
    static const std::string unknown = "Component";
    return type_ ? type_->name : unknown;
}

bool Component::isActiveAndEnabled() const {
    return alive() && enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

// OnEnable and OnDisable come in pairs, tracked by enableCalled_. Disabling a component whose
// OnEnable has not run calls nothing, and enabling one on an inactive object only stores the flag.
void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (!gameObject_ || !gameObject_->live_ || !alive()) return;
    if (e && gameObject_->activeInHierarchy() && awoken_ && !enableCalled_) {
        // Set before the callback, so a SetEnabled(false) made inside OnEnable finds the right
        // state and calls OnDisable.
        enableCalled_ = true;
        OnEnable();
    } else if (!e && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    RoutineScheduler* s = RoutineScheduler::Current();
    if (!s || !routine.valid()) return {};
    // Only the object has to be active: a disabled component on an active object may still start
    // routines.
    if (!alive() || !gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("Component :: routine " + name + " not started: " + this->name() + " is inactive");
        return {};
    }
    return s->Start(std::move(routine), this, std::move(name));
}

RoutineHandle Component::StartRoutine(const std::string& name, const Value& arg) {
    // Whether an argument is given takes part in choosing the method.
    const MessageInfo* m = type_ ? type_->FindMessage(name, !arg.isNone()) : nullptr;
    if (!m) {
        Log::Error("Component :: " + typeName() + " has no routine named " + name);
        return {};
    }
    std::optional<Routine> r = m->call(this, arg);
    // A method that returns no routine has already run by now; the caller just gets an empty
    // handle.
    if (!r) return {};
    return StartRoutine(std::move(*r), name);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    auto* s = RoutineScheduler::Current();
    // A handle to another component's routine is ignored.
    if (s && handle.state() && handle.state()->owned && handle.state()->owner.get() == this) s->Stop(handle.state());
}

void Component::StopRoutine(const std::string& name) {
    if (auto* s = RoutineScheduler::Current()) s->StopOwned(this, &name);
}

void Component::StopAllRoutines() {
    if (auto* s = RoutineScheduler::Current()) s->StopOwned(this);
}

namespace {
// Keeps delayed calls apart from routines of the same name: cancelling "Fire" stops "Invoke:Fire"
// and leaves a routine named "Fire" running.
const std::string kInvokePrefix = "Invoke:";

// Parameters are taken by value because the routine outlives its caller. A delay of 2 and a rate
// of 0.5 call at about 2, 2.5 and 3 seconds; a rate of 0 or less calls once.
Routine InvokeLater(Ref<Component> self, std::string method, float delay, float rate) {
    co_await Wait(delay);
    for (;;) {
        // The component may be destroyed during a wait, so the reference is tested before every
        // call.
        if (!self) co_return;
        self->CallMessage(method);
        if (rate <= 0) co_return;
        co_await Wait(rate);
    }
}
}  // namespace

void Component::Invoke(const std::string& method, float delay) {
    // Checked now because a wrong name would otherwise fail silently after the delay, as
    // InvokeLater ignores the result.
    if (!type_ || !type_->Answers(method)) {
        Log::Error("Component :: " + typeName() + " cannot invoke " + method + ": no such method");
        return;
    }
    StartRoutine(InvokeLater(this, method, delay, 0), kInvokePrefix + method);
}

void Component::InvokeRepeating(const std::string& method, float delay, float rate) {
    if (!type_ || !type_->Answers(method)) {
        Log::Error("Component :: " + typeName() + " cannot invoke " + method + ": no such method");
        return;
    }
    StartRoutine(InvokeLater(this, method, delay, rate), kInvokePrefix + method);
}

void Component::CancelInvoke() {
    auto* s = RoutineScheduler::Current();
    if (!s || !type_) return;
    // Delayed calls carry the names of the type's own methods, so trying each of them reaches them
    // all without touching ordinary routines.
    for (const auto& [name, infos] : type_->messages) {
        std::string n = kInvokePrefix + name;
        s->StopOwned(this, &n);
    }
}

void Component::CancelInvoke(const std::string& method) {
    std::string n = kInvokePrefix + method;
    if (auto* s = RoutineScheduler::Current()) s->StopOwned(this, &n);
}

bool Component::IsInvoking(const std::string& method) const {
    auto* s = RoutineScheduler::Current();
    return s && s->HasOwned(this, kInvokePrefix + method);
}

bool Component::CallMessage(const std::string& method, const Value& arg, bool hasArg) {
    if (!type_ || !alive()) return false;
    // hasArg lets a caller pass an empty value as a real argument.
    const MessageInfo* m = type_->FindMessage(method, hasArg || !arg.isNone());
    if (!m) return false;
    std::optional<Routine> r = m->call(this, arg);
    if (r) {
        // On an inactive object the routine is dropped here, without the warning StartRoutine
        // would log. The result is still true, since the method was found and called.
        if (gameObject_ && gameObject_->activeInHierarchy()) StartRoutine(std::move(*r), method);
    }
    return true;
}

// Goes through the owning object instead of calling this component directly; false when there is
// none.
bool Component::SendMessage(const std::string& name, const Value& arg, SendMessageOptions opt) const {
    return gameObject_ && gameObject_->SendMessage(name, arg, opt);
}

bool Component::SendMessage(const std::string& name, SendMessageOptions opt) const {
    return gameObject_ && gameObject_->SendMessage(name, Value{}, opt);
}

}  // namespace vl
