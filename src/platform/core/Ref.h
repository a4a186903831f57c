#pragma once
// The one way to keep a pointer to an object or component across frames.
// It reads null as soon as its target is destroyed.
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace vl {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : control_(o.control_), ptr_(o.ptr_) {}

    Ref& operator=(T* p) { Reset(p); return *this; }
    Ref& operator=(std::nullptr_t) { Reset(nullptr); return *this; }

    T* get() const { return control_ && control_->target ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    // True when the reference was set to an object that has since been destroyed.
    bool expired() const { return control_ && !control_->target; }
    // Identity of the target, stable even after destruction (for remembering which object it was).
    const ObjectControl* identity() const { return control_.get(); }

    template <class U>
    bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    template <class U> friend class Ref;
    void Reset(T* p) {
        if (!p) { control_.reset(); ptr_ = nullptr; return; }
        if constexpr (std::is_base_of_v<Object, T>) {
            control_ = p->control();
        } else {
            // Interfaces implemented by components: find the object behind them.
            auto* obj = dynamic_cast<Object*>(p);
            control_ = obj ? obj->control() : nullptr;
        }
        ptr_ = control_ ? p : nullptr;
    }
    std::shared_ptr<ObjectControl> control_;
    T* ptr_ = nullptr;
};

}  // namespace vl
