#pragma once
// Frame time, set by the engine once per frame from one clock read.
// Game code never reads the system clock for timing.
#include <cstdint>

namespace vl {

struct Time {
    // Seconds of game time since the last frame (pause excluded).
    static inline float deltaTime = 0.f;
    // Game time since start, in seconds (the sum of every deltaTime).
    static inline double time = 0.0;
    // The fixed physics step.
    static inline float fixedDeltaTime = 0.02f;
    // Wall-clock seconds since start (stepped time when headless).
    static inline double realtimeSinceStartup = 0.0;
    static inline float unscaledDeltaTime = 0.f;
    static inline std::int64_t frameCount = 0;
    // True while the fixed steps run.
    static inline bool inFixedTimeStep = false;
};

}  // namespace vl
