#pragma once
// Moves clip animations and animators on once per frame, after the tweens.
#include "platform/app/EngineSystem.h"

namespace vl {

class AnimationSystem : public EngineSystem {
public:
    explicit AnimationSystem(Engine&) {}
    void OnAfterRoutines() override;
    double SecondsUntilWork() const override;
};

}  // namespace vl
