#pragma once
// Runs the timed routines of one engine.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Routine.h"

namespace vl {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    static RoutineScheduler* Current();

    // Starts `routine` on `owner` (may be null for a routine of no component) and runs it to its first wait.
    RoutineHandle Start(Routine routine, Component* owner, std::string name = "");
    void Stop(const std::shared_ptr<RoutineState>& state);
    // Stops the routines of one component, those of one name only when `name` is given.
    void StopOwned(const Component* owner, const std::string* name = nullptr);
    bool HasOwned(const Component* owner, const std::string& name) const;

    // The frame's routine step, and the end-of-frame step.
    void Tick();
    void TickEndOfFrame();
    // How many times routines went on so far (a frame compares it before and after a pass).
    size_t resumeCount() const { return resumes_; }
    // Seconds until a routine may go on: 0 when one waits for a frame or a condition,
    // infinity when none waits for time. Timed waits count from the frame's clocks.
    double SecondsUntilWork() const;
    // Stops and frees everything (engine shutdown).
    void Clear();
    size_t Count() const;

private:
    void Resume(const std::shared_ptr<RoutineState>& s);
    void Free(RoutineState& s);
    bool Ready(const RoutineState& s, bool endPass) const;
    void Pass(bool endPass);
    void Compact();

    std::vector<std::shared_ptr<RoutineState>> routines_;
    bool inEndPass_ = false;
    size_t resumes_ = 0;
};

}  // namespace vl
