#pragma once
// Turns SDL's events into the frame's input state. Injected events (tests,
// --input scripts) take the road of the device's own: they are pushed into
// SDL's event queue, so every part of the engine that listens to SDL events
// (the widget layer too) hears them at the start of the next frame. A frame
// takes at most one press or release per finger, button or key, so a press
// and a release injected together are heard on two frames, as on a device.
#include <SDL_events.h>

#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/app/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace vl {

class InputSystem : public EngineSystem {
public:
    explicit InputSystem(Engine& engine);
    ~InputSystem() override;
    static InputSystem* Current();

    // Injection, in screen pixels from the bottom-left corner.
    void InjectTouch(int fingerId, TouchPhase phase, const Vector2& position);
    void InjectMouseMove(const Vector2& position);
    void InjectMouseButton(int button, bool down, const Vector2& position);
    void InjectKey(KeyCode key, bool down);
    void InjectText(const std::string& utf8);
    // Any SDL event, exactly as SDL would deliver it.
    void Inject(const SDL_Event& e);
    // Injected events not yet heard.
    size_t pending() const { return pending_.size() + queue_.size(); }

    void OnEvent(const SDL_Event& e) override;
    void OnInput() override;
    void OnEndOfFrame() override;
    // Busy while anything is held, queued, or changed this frame (its Down and Up flags end next frame).
    double SecondsUntilWork() const override;

    // State read through Input.
    std::vector<Touch> touches;
    Vector2 mouse;
    Vector2 mouseDelta;
    std::array<bool, 3> buttonHeld{}, buttonDown{}, buttonUp{};
    std::map<KeyCode, bool> keyHeld, keyDown, keyUp;
    bool mouseSeen = false;
    std::string text;

private:
    bool Apply(const SDL_Event& e);
    Touch* FindTouch(int id);
    int AssignFinger(SDL_FingerID sdlId);
    Vector2 FromSdl(float x, float y) const;
    void MouseFromPrimary(const Touch& t, bool down, bool up);

    // Pushes to SDL the injected events the next frame may take.
    void Flush();

    Engine& engine_;
    std::deque<SDL_Event> pending_;
    std::deque<SDL_Event> queue_;
    std::map<SDL_FingerID, Uint32> pushedFingers_;
    std::vector<int> pushedButtons_;
    std::vector<SDL_Keycode> pushedKeys_;
    bool pushedRelease_ = false;
    std::map<SDL_FingerID, int> fingers_;
    std::vector<int> changedFingers_;
    std::vector<int> changedButtons_;
    std::vector<KeyCode> changedKeys_;
    int primaryFinger_ = -1;
    Vector2 lastMouse_;
};

}  // namespace vl
