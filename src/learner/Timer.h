#pragma once
// The play-time counter, one object "Timer" kept across scene loads. It books
// the counted time on the current child when the app is paused, when it
// quits and when it is destroyed.
#include <cstdint>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Describe.h"

class Timer : public vl::Component {
public:
    double timer = 0;
    // Run when the object is destroyed. By then every Ref to this component
    // reads null, so it is handed the timer itself to book from.
    std::function<void(Timer&)> callOnDestroy;

    static void Describe(vl::Describer<Timer>& d);

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Whole seconds counted (the fraction is dropped).
    uint32_t GetTimer() const;
    void Reset() { timer = 0; }

private:
    // The quit path has booked the session: the teardown after it must not
    // book an empty one over it.
    bool quitBooked_ = false;
};
