#pragma once
// A small text script of timed touches and keys, so a whole play-through can
// run from the command line (--input FILE). The format is in the README:
// one command a line, "#" starts a comment, times in seconds of game time,
// points as x from the left and y from the top (as on a screenshot), in
// pixels or, with "%" or after "units fractions", in parts of the screen.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

namespace vl {

struct ScriptCoord {
    float value = 0;
    bool fraction = false;
};

struct InputAction {
    // Glide: the pointer moves every frame from (x, y) to (x2, y2) over
    // `duration` (or, when `path` holds points, along that polyline at an even
    // speed); the moves are made while playing, not listed here.
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Quit, Glide, Text };
    double time = 0;
    Kind kind = Kind::PointerDown;
    ScriptCoord x, y;
    ScriptCoord x2, y2;
    // A glide's polyline from its first point to its last (x, y pairs).
    std::vector<ScriptCoord> path;
    double duration = 0;
    // -1: the mouse; otherwise a finger id.
    int finger = -1;
    KeyCode key = KeyCode::None;
    // Typed text (UTF-8), for Text.
    std::string text;
    // Pixels from the bottom-left corner on a screen of that size.
    Vector2 Resolve(int screenWidth, int screenHeight) const;
    // Where a glide is after the part t (0..1) of its duration.
    Vector2 GlideAt(double t, int screenWidth, int screenHeight) const;
};

class InputScript {
public:
    // Longer waits, holds and drags are refused: no one scripts them, and a
    // mistyped one would keep a run going for ever.
    static constexpr double kMaxDuration = 3600;

    // False with `error` ("line N: ...") when the script is not valid.
    bool Parse(const std::string& text, std::string* error);
    bool LoadFile(const std::string& path, std::string* error);
    // Sorted by time; equal times keep their script order.
    const std::vector<InputAction>& actions() const { return actions_; }
    double duration() const { return actions_.empty() ? 0 : actions_.back().time; }
    static KeyCode KeyByName(const std::string& name);

private:
    std::vector<InputAction> actions_;
};

}  // namespace vl
