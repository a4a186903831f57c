#pragma once
// Full-screen movies (the intro): the picture scaled to fill the screen
// while keeping its proportions on a background colour, no controls, sound
// through the mixer; a touch, a click or the back key ends it. It ends after
// its length of game time, so headless runs (stepped time, no window) end
// it exactly then. While a movie plays, pointer events reach nothing under it.
#include <functional>
#include <string>

#include "platform/core/Math.h"

namespace vl {

class VideoPlayer {
public:
    // False (and `finished` runs on the next frame) when the file cannot be played.
    static bool Play(const std::string& path, const Color& background, std::function<void()> finished = {});
    static bool isPlaying();
    // Ends the movie now; `finished` runs.
    static void Stop();
    // Seconds shown so far, and the movie's length.
    static double time();
    static double duration();
    // Whether the last movie was ended by a touch or a key rather than by its end.
    static bool skipped();
};

}  // namespace vl
