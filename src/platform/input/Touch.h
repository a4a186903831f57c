#pragma once
// One finger on the screen this frame. Positions are screen pixels from the
// bottom-left corner, y up, as the camera's screen points are.
#include "platform/core/Math.h"

namespace vl {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

}  // namespace vl
