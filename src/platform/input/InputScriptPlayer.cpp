/*
 * Feeds the actions of a script to InputSystem as game time reaches them. The constructor loads
 * the file given on the command line and hands it to Play, which rewinds the cursor and notes the
 * start time. From then on InjectDue does the work, at the end of a frame and after a scene load:
 * it takes the due actions in order, then moves the drags under way. It counts on the script being
 * sorted by time, since it stops at the first action that is not yet due.
 */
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
    // When the flag is given more than once, the last file counts. A script that fails to load is
    // logged and leaves script_ empty, so finished() is true from the start.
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
    glides_.clear();
    // Action times count from here: an action at 2 s in a script started at 5 s is due at 7 s.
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

void InputScriptPlayer::Inject(InputAction::Kind kind, int finger, Vector2 p) {
    InputSystem* in = engine_.GetSystem<InputSystem>();
    if (!in) return;
    // Slots 0 to 63 belong to fingers and slot 64 to the mouse. The point is kept for a later
    // action that names none.
    lastPoint_[finger < 0 ? 64 : static_cast<size_t>(finger)] = p;
    switch (kind) {
        case InputAction::Kind::PointerDown:
            if (finger < 0) in->InjectMouseButton(0, true, p);
            else in->InjectTouch(finger, TouchPhase::Began, p);
            break;
        case InputAction::Kind::PointerMove:
            if (finger < 0) in->InjectMouseMove(p);
            else in->InjectTouch(finger, TouchPhase::Moved, p);
            break;
        case InputAction::Kind::PointerUp:
            if (finger < 0) in->InjectMouseButton(0, false, p);
            else in->InjectTouch(finger, TouchPhase::Ended, p);
            break;
        default: break;
    }
}

void InputScriptPlayer::EndGlide(int finger) {
    for (auto it = glides_.begin(); it != glides_.end(); ++it)
        if (it->action.finger == finger) {
            // A copy, because the erase below destroys the original; its end point goes into x and
            // y, the pair this method has Resolve turn into pixels.
            InputAction end = it->action;
            end.x = end.x2;
            end.y = end.y2;
            glides_.erase(it);
            Inject(InputAction::Kind::PointerMove, finger, end.Resolve(Screen::width(), Screen::height()));
            return;
        }
}

void InputScriptPlayer::InjectDue() {
    InputSystem* in = engine_.GetSystem<InputSystem>();
    // Without an input system next_ stays put, so the due actions wait for a later call.
    if (!in) return;
    const auto& actions = script_.actions();
    // The next frame's time: known exactly when headless, else "now".
    double next = Time::time + (engine_.headless() ? engine_.options().headlessStep : 0.0);
    // The small margin absorbs rounding in the summed times. Headless at 1.00 with a step of 0.02,
    // an action at 1.02 goes out now, ready for the next frame.
    while (next_ < actions.size() && actions[next_].time + startTime_ <= next + 1e-6) {
        const InputAction& a = actions[next_++];
        size_t slot = a.finger < 0 ? 64 : static_cast<size_t>(a.finger);
        switch (a.kind) {
            case InputAction::Kind::Glide: glides_.push_back({a, true}); continue;
            case InputAction::Kind::KeyDown: in->InjectKey(a.key, true); continue;
            case InputAction::Kind::KeyUp: in->InjectKey(a.key, false); continue;
            case InputAction::Kind::Quit: engine_.Quit(); continue;
            case InputAction::Kind::Text: in->InjectText(a.text); continue;
            default: break;
        }
        // A press or release of the same pointer ends its drag at the drag's end point first.
        EndGlide(a.finger);
        // NaN stands for "no point given" and reuses the pointer's last one. EndGlide has to run
        // first, as it sets that point to the drag's end.
        Vector2 p = std::isnan(a.x.value) ? lastPoint_[slot] : a.Resolve(Screen::width(), Screen::height());
        Inject(a.kind, a.finger, p);
    }
    for (auto it = glides_.begin(); it != glides_.end();) {
        if (it->fresh) {
            it->fresh = false;
            ++it;
            continue;
        }
        const InputAction& g = it->action;
        // A glide from 2 s lasting 4 s has t = 0.25 when next is 3 s. A duration of zero goes
        // straight to the end instead of dividing by zero.
        double t = g.duration <= 0 ? 1.0 : (next - (g.time + startTime_)) / g.duration;
        t = std::clamp(t, 0.0, 1.0);
        Inject(InputAction::Kind::PointerMove, g.finger, g.GlideAt(t, Screen::width(), Screen::height()));
        // The move to the end point has been made by now, so the glide can go.
        it = t >= 1.0 ? glides_.erase(it) : it + 1;
    }
}

VL_ENGINE_SYSTEM(InputScriptPlayer, 5)

}  // namespace vl
