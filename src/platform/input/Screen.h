#pragma once
// The size of the window (or offscreen surface) in pixels.
namespace vl {

class Screen {
public:
    static int width();
    static int height();
    // The size used when no engine runs.
    static void SetSize(int width, int height);
};

}  // namespace vl
