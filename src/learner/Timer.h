#pragma once
// The play-time counter, one object "Timer" kept across scene loads. It books
// the counted time on the current child when the app is paused and when it
// is destroyed.
#include <cstdint>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Describe.h"

class Timer : public vl::Component {
public:
    double timer = 0;
    std::function<void()> callOnDestroy;

    static void Describe(vl::Describer<Timer>& d);

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // Whole seconds counted (the fraction is dropped).
    uint32_t GetTimer() const;
    void Reset() { timer = 0; }
};
