#pragma once
// A multicast callback list. Subscribers run in the order they were added;
// duplicates are allowed; a member-function subscriber can be removed by the
// same object and method (the last matching one goes, as with delegates);
// raising iterates a snapshot, so adding or removing inside a callback is safe.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace vl {

using EventToken = std::uint64_t;

template <class... Args>
class Event {
public:
    EventToken Add(std::function<void(Args...)> fn) { return Push(nullptr, {}, std::move(fn)); }

    template <class C, class M>
    EventToken Add(C* obj, M method) {
        return Push(obj, KeyOf(method), [obj, method](Args... a) { (obj->*method)(a...); });
    }

    bool Remove(EventToken token) {
        for (auto it = subs_.rbegin(); it != subs_.rend(); ++it)
            if (it->token == token) { subs_.erase(std::next(it).base()); return true; }
        return false;
    }

    template <class C, class M>
    bool Remove(C* obj, M method) {
        std::string key = KeyOf(method);
        for (auto it = subs_.rbegin(); it != subs_.rend(); ++it)
            if (it->owner == obj && it->key == key) { subs_.erase(std::next(it).base()); return true; }
        return false;
    }

    template <class C, class M>
    bool Contains(C* obj, M method) const {
        std::string key = KeyOf(method);
        return std::any_of(subs_.begin(), subs_.end(), [&](const Sub& s) { return s.owner == obj && s.key == key; });
    }

    // Removes every subscription of one object.
    void RemoveAll(const void* obj) {
        subs_.erase(std::remove_if(subs_.begin(), subs_.end(), [&](const Sub& s) { return s.owner == obj; }), subs_.end());
    }

    void Clear() { subs_.clear(); }
    size_t Count() const { return subs_.size(); }
    bool empty() const { return subs_.empty(); }
    explicit operator bool() const { return !subs_.empty(); }

    void Invoke(Args... args) const {
        auto snapshot = subs_;
        for (auto& s : snapshot) s.fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Sub {
        EventToken token;
        const void* owner;
        std::string key;
        std::function<void(Args...)> fn;
    };
    template <class M>
    static std::string KeyOf(M method) {
        std::string k(sizeof(M), '\0');
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }
    EventToken Push(const void* owner, std::string key, std::function<void(Args...)> fn) {
        EventToken t = ++next_;
        subs_.push_back({t, owner, std::move(key), std::move(fn)});
        return t;
    }
    std::vector<Sub> subs_;
    EventToken next_ = 0;
};

}  // namespace vl
