#pragma once
// The live components of one kind (enabled, on active objects), kept by
// the components themselves as they are enabled and disabled, so that a
// frame's pass need not search the scenes.
#include <algorithm>
#include <vector>

namespace vl {

template <class T>
class LiveList {
public:
    static std::vector<T*>& Items() {
        static auto* items = new std::vector<T*>();
        return *items;
    }
    static bool Contains(const T* t) {
        const auto& v = Items();
        return std::find(v.begin(), v.end(), t) != v.end();
    }
    static void Add(T* t) {
        if (!Contains(t)) Items().push_back(t);
    }
    // Keeps the list ordered by `less` (creation order, for stable drawing).
    template <class Less>
    static void AddSorted(T* t, Less less) {
        if (Contains(t)) return;
        auto& v = Items();
        v.insert(std::upper_bound(v.begin(), v.end(), t, less), t);
    }
    static void Remove(T* t) {
        auto& v = Items();
        v.erase(std::remove(v.begin(), v.end(), t), v.end());
    }
    // Calls `fn` on each item, skipping those that an earlier call removed.
    template <class F>
    static void ForEach(F fn) {
        std::vector<T*> snapshot = Items();
        for (T* t : snapshot)
            if (Contains(t)) fn(t);
    }
};

}  // namespace vl
