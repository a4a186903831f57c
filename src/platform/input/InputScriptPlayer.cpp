#include "platform/input/InputScriptPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/app/CommandLine.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"

namespace vl {
namespace {
CommandLineFlag gInputFlag("input", 1, "FILE  plays the timed touches and keys of FILE (format in the README)");
}  // namespace

InputScriptPlayer::InputScriptPlayer(Engine& engine) : engine_(engine) {
    auto it = engine.options().flags.find("input");
    if (it == engine.options().flags.end() || it->second.empty()) return;
    InputScript s;
    std::string error;
    if (!s.LoadFile(it->second.back(), &error)) {
        Log::Error("InputScript :: " + it->second.back() + ": " + error);
        return;
    }
    Log::Info("InputScript :: playing " + it->second.back() + " (" + std::to_string(s.actions().size()) + " actions)");
    Play(s);
}

void InputScriptPlayer::Play(const InputScript& script) {
    script_ = script;
    next_ = 0;
    startTime_ = Time::time;
    InjectDue();
}

void InputScriptPlayer::OnEndOfFrame() { InjectDue(); }

double InputScriptPlayer::SecondsUntilWork() const {
    const auto& actions = script_.actions();
    if (next_ >= actions.size()) return kNoWork;
    return std::max(0.0, actions[next_].time + startTime_ - Time::time);
}

void InputScriptPlayer::OnSceneLoaded(Scene&) { InjectDue(); }

void InputScriptPlayer::InjectDue() {
    InputSystem* in = engine_.GetSystem<InputSystem>();
    if (!in) return;
    const auto& actions = script_.actions();
    // The next frame's time: known exactly when headless, else "now".
    double next = Time::time + (engine_.headless() ? engine_.options().headlessStep : 0.0);
    while (next_ < actions.size() && actions[next_].time + startTime_ <= next + 1e-6) {
        const InputAction& a = actions[next_++];
        size_t slot = a.finger < 0 ? 64 : static_cast<size_t>(a.finger);
        Vector2 p = std::isnan(a.x.value) ? lastPoint_[slot] : a.Resolve(Screen::width(), Screen::height());
        lastPoint_[slot] = p;
        switch (a.kind) {
            case InputAction::Kind::PointerDown:
                if (a.finger < 0) in->InjectMouseButton(0, true, p);
                else in->InjectTouch(a.finger, TouchPhase::Began, p);
                break;
            case InputAction::Kind::PointerMove:
                if (a.finger < 0) in->InjectMouseMove(p);
                else in->InjectTouch(a.finger, TouchPhase::Moved, p);
                break;
            case InputAction::Kind::PointerUp:
                if (a.finger < 0) in->InjectMouseButton(0, false, p);
                else in->InjectTouch(a.finger, TouchPhase::Ended, p);
                break;
            case InputAction::Kind::KeyDown: in->InjectKey(a.key, true); break;
            case InputAction::Kind::KeyUp: in->InjectKey(a.key, false); break;
            case InputAction::Kind::Quit: engine_.Quit(); break;
        }
    }
}

VL_ENGINE_SYSTEM(InputScriptPlayer, 5)

}  // namespace vl
