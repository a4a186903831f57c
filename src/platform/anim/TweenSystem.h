#pragma once
// Runs the tweens once per frame, after the routines.
#include "platform/app/EngineSystem.h"

namespace vl {

class TweenSystem : public EngineSystem {
public:
    explicit TweenSystem(Engine&) {}
    ~TweenSystem() override;
    void OnAfterRoutines() override;
    double SecondsUntilWork() const override;
};

}  // namespace vl
