/*
 * Logs named events and keeps the latest ones in memory, guarded by a mutex.
 */
#include "platform/device/Analytics.h"

#include <mutex>

#include "platform/core/Log.h"

namespace vl {
namespace {
constexpr size_t kKept = 1000;
std::mutex gMutex;
std::vector<std::string>& Events() {
    static auto* e = new std::vector<std::string>();
    return *e;
}
}  // namespace

void Analytics::LogEvent(const std::string& name) {
    {
        std::lock_guard lock(gMutex);
        auto& e = Events();
        e.push_back(name);
        // The 1001st event pushes out the oldest.
        if (e.size() > kKept) e.erase(e.begin());
    }
    // Logged after the lock is released, so slow output does not hold up other callers.
    Log::Info("Analytics :: " + name);
}

std::vector<std::string> Analytics::events() {
    std::lock_guard lock(gMutex);
    return Events();
}

void Analytics::Clear() {
    std::lock_guard lock(gMutex);
    Events().clear();
}

}  // namespace vl
