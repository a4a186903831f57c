#pragma once
// The calendar clock (the date and time of day a file name or a save record
// shows), apart from game time. It reads the system clock unless a test has
// fixed it to an instant.
#include <cstdint>

namespace vl {

class WallClock {
public:
    struct Reading {
        // Microseconds since 1970-01-01T00:00:00Z.
        std::int64_t unixMicros = 0;
        // The local clock's offset from UTC.
        int utcOffsetMinutes = 0;
    };

    static Reading Now();
    // Fixes the clock at an instant and local offset until Reset().
    static void Set(std::int64_t unixMicros, int utcOffsetMinutes);
    static void Reset();
    static bool isFixed();
};

}  // namespace vl
