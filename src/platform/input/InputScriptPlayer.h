#pragma once
// Plays the --input script: each action goes into the input system's queue
// when its time of game time has come, exactly as a device event would.
#include "platform/app/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/input/InputScript.h"

namespace vl {

class InputScriptPlayer : public EngineSystem {
public:
    explicit InputScriptPlayer(Engine& engine);
    // Plays a script from now on (tests; the flag's file is loaded at start).
    void Play(const InputScript& script);
    bool finished() const { return next_ >= script_.actions().size(); }

    void OnInput() override;

private:
    Engine& engine_;
    InputScript script_;
    size_t next_ = 0;
    double startTime_ = 0;
    Vector2 lastPoint_[65]{};
};

}  // namespace vl
