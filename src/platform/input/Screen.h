#pragma once
// The size of the window (or offscreen surface) in pixels.
namespace vl {

class Screen {
public:
    static int width();
    static int height();
    // Set by the input system from the engine's size and window resizes.
    static void SetSize(int width, int height);
};

}  // namespace vl
