#pragma once
// The size of the window (or offscreen surface) in pixels.
namespace vl {

class Screen {
public:
    static int width();
    static int height();
    // The size used when no engine runs.
    static void SetSize(int width, int height);
    // Desktop full screen, or back to a window (the engine's --windowed keeps the window).
    static void SetFullScreen(bool on);
    static bool fullScreen();
};

}  // namespace vl
