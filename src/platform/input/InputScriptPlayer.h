#pragma once
// Plays the --input script: each action is injected at the end of the frame
// before its time, so the frame at (or just after) that time of game time
// hears it, exactly as a device event.
#include "platform/app/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/input/InputScript.h"

#include <vector>

namespace vl {

class InputScriptPlayer : public EngineSystem {
public:
    explicit InputScriptPlayer(Engine& engine);
    // Plays a script from now on (tests; the flag's file is loaded at start).
    void Play(const InputScript& script);
    bool finished() const { return next_ >= script_.actions().size(); }

    void OnEndOfFrame() override;
    double SecondsUntilWork() const override;
    // The first frame after the program's scene load hears the actions of time 0.
    void OnSceneLoaded(Scene& scene) override;

private:
    // A drag under way: one move each frame until its end.
    struct Glide {
        InputAction action;
        bool fresh = true;  // started this frame: it moves from the next one
    };
    void InjectDue();
    void Inject(InputAction::Kind kind, int finger, Vector2 p);
    void EndGlide(int finger);
    Engine& engine_;
    InputScript script_;
    size_t next_ = 0;
    double startTime_ = 0;
    Vector2 lastPoint_[65]{};
    std::vector<Glide> glides_;
};

}  // namespace vl
