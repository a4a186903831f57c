#pragma once
// What the player does, as seen by the game this frame: touches with finger
// ids, the mouse (the first finger on a touch screen drives it too), keys and
// the pointer's movement. Read anywhere; written once per frame by the input
// system, from SDL's events or from injected ones.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace vl {

enum class DeviceType { Unknown, Handheld, Console, Desktop };

class Input {
public:
    static int touchCount();
    // In the order the fingers went down.
    static const std::vector<Touch>& touches();
    static Touch GetTouch(int index);

    // Screen pixels from the bottom-left corner (z is 0).
    static Vector3 mousePosition();
    // 0 left, 1 right, 2 middle.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static bool mousePresent();

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    // Text typed this frame (UTF-8), for the focused text field.
    static const std::string& inputString();

    // "Mouse X" / "Mouse Y": the pointer's movement this frame (pixels × 0.1);
    // "Horizontal" / "Vertical": the arrow keys, -1..1.
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name) { return GetAxis(name); }

    static DeviceType deviceType();
    static void SetDeviceType(DeviceType type);
    static bool touchSupported() { return deviceType() == DeviceType::Handheld; }
};

}  // namespace vl
