#pragma once
// A pointer to something known only by an interface (a receiver, an owner
// told about ends). When the target is a scene object or component it reads
// null once that target is destroyed, like Ref<T>; a plain object is the
// holder's to keep alive.
#include <memory>

#include "platform/core/Object.h"

namespace vl {

template <class T>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}
    InterfaceRef(T* p) { Reset(p); }
    InterfaceRef& operator=(T* p) { Reset(p); return *this; }
    InterfaceRef& operator=(std::nullptr_t) { Reset(nullptr); return *this; }

    T* get() const {
        if (!ptr_) return nullptr;
        if (control_ && !control_->target) return nullptr;
        return ptr_;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    // The pointer it was set to, for identity even after the target went.
    const T* identity() const { return ptr_; }

private:
    void Reset(T* p) {
        ptr_ = p;
        control_.reset();
        if (auto* obj = dynamic_cast<Object*>(p)) control_ = obj->control();
    }
    T* ptr_ = nullptr;
    std::shared_ptr<ObjectControl> control_;
};

}  // namespace vl
