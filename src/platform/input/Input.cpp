/*
 * Answers questions about this frame's input by reading the current InputSystem; the device type
 * is the one value kept here. While no InputSystem is current, its queries give empty, false or
 * zero results instead of failing, so callers need no check of their own.
 */
#include "platform/input/Input.h"

#include "platform/input/InputSystem.h"

namespace vl {
namespace {
DeviceType gDeviceType = DeviceType::Desktop;
}  // namespace

namespace {
// touches() returns a reference, so the empty answer needs an object that outlives the call.
const std::vector<Touch>& NoTouches() {
    static const std::vector<Touch> none;
    return none;
}
}  // namespace

int Input::touchCount() { return static_cast<int>(touches().size()); }

const std::vector<Touch>& Input::touches() {
    InputSystem* s = InputSystem::Current();
    return s ? s->touches : NoTouches();
}

// An index out of range gives a default Touch.
Touch Input::GetTouch(int index) {
    const auto& t = touches();
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}

Vector3 Input::mousePosition() {
    InputSystem* s = InputSystem::Current();
    return s ? Vector3(s->mouse) : Vector3{};
}

bool Input::GetMouseButtonDown(int b) {
    InputSystem* s = InputSystem::Current();
    // The range is checked before the cast, as -1 would turn into a huge index.
    return s && b >= 0 && b < 3 && s->buttonDown[static_cast<size_t>(b)];
}

bool Input::GetMouseButton(int b) {
    InputSystem* s = InputSystem::Current();
    return s && b >= 0 && b < 3 && s->buttonHeld[static_cast<size_t>(b)];
}

bool Input::GetMouseButtonUp(int b) {
    InputSystem* s = InputSystem::Current();
    return s && b >= 0 && b < 3 && s->buttonUp[static_cast<size_t>(b)];
}

bool Input::mousePresent() { return deviceType() == DeviceType::Desktop; }

// Maps the mouse key codes to button numbers, so the key queries answer for them from the button
// state. b is -1 for other keys.
static bool MouseKey(KeyCode k, int& b) {
    b = k == KeyCode::Mouse0 ? 0 : k == KeyCode::Mouse1 ? 1 : k == KeyCode::Mouse2 ? 2 : -1;
    return b >= 0;
}

bool Input::GetKeyDown(KeyCode k) {
    int b;
    if (MouseKey(k, b)) return GetMouseButtonDown(b);
    InputSystem* s = InputSystem::Current();
    // count comes first because [] would insert an entry for each key merely asked about.
    return s && s->keyDown.count(k) && s->keyDown[k];
}

bool Input::GetKey(KeyCode k) {
    int b;
    if (MouseKey(k, b)) return GetMouseButton(b);
    InputSystem* s = InputSystem::Current();
    return s && s->keyHeld.count(k) && s->keyHeld[k];
}

bool Input::GetKeyUp(KeyCode k) {
    int b;
    if (MouseKey(k, b)) return GetMouseButtonUp(b);
    InputSystem* s = InputSystem::Current();
    return s && s->keyUp.count(k) && s->keyUp[k];
}

bool Input::anyKeyDown() {
    InputSystem* s = InputSystem::Current();
    if (!s) return false;
    // An entry may be present with the value false, so its presence alone is no press.
    for (const auto& [k, v] : s->keyDown)
        if (v) return true;
    return s->buttonDown[0] || s->buttonDown[1] || s->buttonDown[2];
}

const std::string& Input::inputString() {
    static const std::string none;
    InputSystem* s = InputSystem::Current();
    return s ? s->text : none;
}

float Input::GetAxis(const std::string& name) {
    InputSystem* s = InputSystem::Current();
    if (!s) return 0;
    if (name == "Mouse X") return s->mouseDelta.x * 0.1f;
    if (name == "Mouse Y") return s->mouseDelta.y * 0.1f;
    // Both arrows held cancel out to 0.
    if (name == "Horizontal") return (GetKey(KeyCode::RightArrow) ? 1.f : 0.f) - (GetKey(KeyCode::LeftArrow) ? 1.f : 0.f);
    if (name == "Vertical") return (GetKey(KeyCode::UpArrow) ? 1.f : 0.f) - (GetKey(KeyCode::DownArrow) ? 1.f : 0.f);
    return 0;
}

DeviceType Input::deviceType() { return gDeviceType; }
void Input::SetDeviceType(DeviceType type) { gDeviceType = type; }

}  // namespace vl
