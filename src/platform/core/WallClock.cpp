/*
 * Gives the calendar time and local UTC offset, from the system clock or from values fixed by Set,
 * which stay in force until Reset.
 */
#include "platform/core/WallClock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace vl {
namespace {
// Read from the account's save worker too, hence atomics.
std::atomic<bool> gFixed{false};
std::atomic<std::int64_t> gMicros{0};
std::atomic<int> gOffset{0};
}  // namespace

WallClock::Reading WallClock::Now() {
    if (gFixed.load()) return {gMicros.load(), gOffset.load()};
    using namespace std::chrono;
    std::int64_t micros = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    std::time_t t = static_cast<std::time_t>(micros / 1'000'000);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is in seconds east of UTC, so 3600 becomes 60 minutes.
    return {micros, static_cast<int>(local.tm_gmtoff / 60)};
}

void WallClock::Set(std::int64_t unixMicros, int utcOffsetMinutes) {
    gMicros.store(unixMicros);
    gOffset.store(utcOffsetMinutes);
    // Stored last, so a reader that sees the flag also finds the instant and offset.
    gFixed.store(true);
}

void WallClock::Reset() { gFixed.store(false); }

bool WallClock::isFixed() { return gFixed.load(); }

}  // namespace vl
