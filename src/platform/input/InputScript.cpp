/*
 * Turns the text of an input script into a list of timed actions and works out where their points
 * lie on the screen. Parse goes line by line with a running clock: at, wait, drag, path and hold
 * move it, and each action is stamped with its value. Coordinates stay as written, in pixels or
 * fractions, until Resolve or GlideAt is given the screen size. The first bad line stops the parse
 * and leaves actions_ empty.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vl {
namespace {

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which a plain char above 127 may have; hence the
    // cast to unsigned char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Accepts a string that is a finite number from start to end: "1e3" gives 1000, while "12px",
// "nan" and "inf" are refused.
bool Number(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

}  // namespace

// Scripts measure y from the top, the result from the bottom. On an 800 by 600 screen the
// fractions 0.25 0.25 are 200 across and 150 down, which gives (200, 450). A release without a
// place has NaN in x, and it comes out as NaN here.
Vector2 InputAction::Resolve(int w, int h) const {
    float px = x.fraction ? x.value * static_cast<float>(w) : x.value;
    float py = y.fraction ? y.value * static_cast<float>(h) : y.value;
    return {px, static_cast<float>(h) - py};
}

namespace {
Vector2 ResolvePoint(const ScriptCoord& x, const ScriptCoord& y, int w, int h) {
    float px = x.fraction ? x.value * static_cast<float>(w) : x.value;
    float py = y.fraction ? y.value * static_cast<float>(h) : y.value;
    return {px, static_cast<float>(h) - py};
}
}  // namespace

// t is the share of the glide that has passed, clamped to 0..1. A drag has no path and moves in a
// straight line from x, y to x2, y2.
Vector2 InputAction::GlideAt(double t, int w, int h) const {
    t = std::clamp(t, 0.0, 1.0);
    if (path.size() < 4) {
        Vector2 a = ResolvePoint(x, y, w, h), b = ResolvePoint(x2, y2, w, h);
        return a + (b - a) * static_cast<float>(t);
    }
    // Even speed along the polyline on the screen, whatever the lengths of its pieces.
    std::vector<Vector2> pts;
    for (size_t i = 0; i + 1 < path.size(); i += 2) pts.push_back(ResolvePoint(path[i], path[i + 1], w, h));
    double total = 0;
    for (size_t i = 1; i < pts.size(); ++i) total += Vector2::Distance(pts[i - 1], pts[i]);
    // All points coincide, so there is no length to share out.
    if (total <= 0) return pts.back();
    // The distance to cover, used up piece by piece. With pieces of 30 and 10 pixels and t at 0.9,
    // want is 36; the first piece takes 30, and the remaining 6 lie 0.6 of the way along the
    // second.
    double want = t * total;
    for (size_t i = 1; i < pts.size(); ++i) {
        double len = Vector2::Distance(pts[i - 1], pts[i]);
        // Repeated points make pieces of length 0, which are passed over to avoid dividing by
        // zero.
        if (want <= len && len > 0) return pts[i - 1] + (pts[i] - pts[i - 1]) * static_cast<float>(want / len);
        want -= len;
    }
    // Rounding can leave a tiny rest after the last piece.
    return pts.back();
}

// Ignores case. None means unknown, which Parse reports as an error.
KeyCode InputScript::KeyByName(const std::string& raw) {
    std::string n = Lower(raw);
    if (n == "escape" || n == "back" || n == "esc") return KeyCode::Escape;
    if (n == "left") return KeyCode::LeftArrow;
    if (n == "right") return KeyCode::RightArrow;
    if (n == "up") return KeyCode::UpArrow;
    if (n == "down") return KeyCode::DownArrow;
    if (n == "space") return KeyCode::Space;
    if (n == "return" || n == "enter") return KeyCode::Return;
    if (n == "backspace") return KeyCode::Backspace;
    if (n == "tab") return KeyCode::Tab;
    if (n == "delete") return KeyCode::Delete;
    return KeyCode::None;
}

// When the file cannot be read, Parse is not reached and the actions loaded before stay.
bool InputScript::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), error);
}

// For example, "wait 1", "drag 0 0 100 0 2" and "tap 5 5" give a press at 1 second, a glide from
// there, a release at 3 and a tap at 3. Actions collect in out and reach actions_ after the last
// line has passed.
bool InputScript::Parse(const std::string& text, std::string* error) {
    actions_.clear();
    std::vector<InputAction> out;
    bool fractions = false;
    double clock = 0;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + what;
        return false;
    };
    while (std::getline(lines, line)) {
        ++lineNo;
        // Cuts at the first # wherever it stands, so the text of a type command cannot contain
        // one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        std::string cmd = Lower(w[0]);
        w.erase(w.begin());
        if (cmd == "type") {
            // The rest of the line as it stands, spaces inside included.
            size_t at = line.find_first_not_of(" \t", line.find_first_not_of(" \t") + 4);
            // In "  type  a b " the text starts at 8 and ends at 10, giving "a b". Dropping \r
            // covers files with Windows line endings; a line of just type and \r has its start
            // behind its end and is refused.
            size_t end = line.find_last_not_of(" \t\r");
            if (at == std::string::npos || at > end) return fail("type takes the text to type");
            InputAction a;
            a.time = clock;
            a.kind = InputAction::Kind::Text;
            a.text = line.substr(at, end - at + 1);
            out.push_back(a);
            continue;
        }

        // -1 means that the line names no finger.
        int finger = -1;
        for (size_t i = 0; i + 1 < w.size(); ++i)
            if (Lower(w[i]) == "finger") {
                double f = 0;
                if (!Number(w[i + 1], f) || f < 0 || f > 63 || f != std::floor(f))
                    return fail("finger needs a whole number from 0 to 63");
                finger = static_cast<int>(f);
                // Both words are removed, so the argument counts below see "tap 10 20 finger 1" as
                // 10 20.
                w.erase(w.begin() + static_cast<std::ptrdiff_t>(i), w.begin() + static_cast<std::ptrdiff_t>(i + 2));
                break;
            }
        auto coord = [&](const std::string& s, ScriptCoord& c) {
            std::string v = s;
            bool percent = !v.empty() && v.back() == '%';
            if (percent) v.pop_back();
            double d = 0;
            if (!Number(v, d)) return false;
            // A percent sign works under either unit: "50%" is the fraction 0.5, the same as 0.5
            // after "units fractions". The setting applies to the lines that follow it.
            c.fraction = percent || fractions;
            c.value = static_cast<float>(percent ? d / 100.0 : d);
            return true;
        };
        auto seconds = [&](const std::string& s, double& d) { return Number(s, d) && d >= 0; };
        // True means the duration is acceptable; false means it exceeds kMaxDuration and the error
        // has been written.
        auto tooLong = [&](double d) {
            return d > kMaxDuration ? fail(cmd + " lasts longer than an hour (" + std::to_string(static_cast<int>(kMaxDuration)) +
                                           " s): " + w.back())
                                    : true;
        };
        auto pointer = [&](InputAction::Kind k, double t, const ScriptCoord& x, const ScriptCoord& y) {
            InputAction a;
            a.time = t;
            a.kind = k;
            a.x = x;
            a.y = y;
            a.finger = finger;
            out.push_back(a);
        };
        ScriptCoord x, y, x2, y2;
        double d = 0;
        if (cmd == "units") {
            if (w.size() != 1 || (Lower(w[0]) != "pixels" && Lower(w[0]) != "fractions"))
                return fail("units takes pixels or fractions");
            fractions = Lower(w[0]) == "fractions";
        } else if (cmd == "at") {
            if (w.size() != 1 || !seconds(w[0], d)) return fail("at takes a time in seconds");
            // The same time again is allowed. As wait and the gestures add zero or more, the clock
            // does not run backwards.
            if (d < clock) return fail("at goes back in time");
            clock = d;
        } else if (cmd == "wait") {
            if (w.size() != 1 || !seconds(w[0], d)) return fail("wait takes seconds");
            if (!tooLong(d)) return false;
            clock += d;
        } else if (cmd == "tap" || cmd == "press" || cmd == "move") {
            if (w.size() != 2 || !coord(w[0], x) || !coord(w[1], y)) return fail(cmd + " takes X Y");
            if (cmd == "move") {
                pointer(InputAction::Kind::PointerMove, clock, x, y);
            } else {
                pointer(InputAction::Kind::PointerDown, clock, x, y);
                if (cmd == "tap") pointer(InputAction::Kind::PointerUp, clock, x, y);
            }
        } else if (cmd == "release") {
            if (w.size() == 2) {
                if (!coord(w[0], x) || !coord(w[1], y)) return fail("release takes nothing or X Y");
                // Moves there first, so the pointer has reached the place when it is released.
                pointer(InputAction::Kind::PointerMove, clock, x, y);
                pointer(InputAction::Kind::PointerUp, clock, x, y);
            } else if (w.empty()) {
                // Released where the pointer is: the player fills the place in.
                InputAction a;
                a.time = clock;
                a.kind = InputAction::Kind::PointerUp;
                a.finger = finger;
                // NaN cannot come from a written coordinate, since Number refuses it, so it marks
                // the missing place without doubt.
                a.x.value = std::nanf("");
                out.push_back(a);
            } else {
                return fail("release takes nothing or X Y");
            }
        } else if (cmd == "drag") {
            if (w.size() != 5 || !coord(w[0], x) || !coord(w[1], y) || !coord(w[2], x2) || !coord(w[3], y2) ||
                !seconds(w[4], d))
                return fail("drag takes X1 Y1 X2 Y2 SECONDS");
            // Each axis needs one unit for both ends, but the axes may differ: "drag 10% 50 90% 50
            // 1" is accepted.
            if (x.fraction != x2.fraction || y.fraction != y2.fraction) return fail("drag mixes pixels and fractions");
            if (!tooLong(d)) return false;
            pointer(InputAction::Kind::PointerDown, clock, x, y);
            pointer(InputAction::Kind::Glide, clock, x, y);
            // back() is the Glide just added, so its end and duration must be filled in before the
            // release is pushed.
            out.back().x2 = x2;
            out.back().y2 = y2;
            out.back().duration = d;
            // Advanced before the release, which therefore falls at the end of the glide, as does
            // whatever the next line does.
            clock += d;
            pointer(InputAction::Kind::PointerUp, clock, x2, y2);
        } else if (cmd == "path") {
            // X1 Y1 ... Xn Yn SECONDS: at least two points.
            if (w.size() < 5 || w.size() % 2 != 1 || !seconds(w.back(), d))
                return fail("path takes X1 Y1 ... Xn Yn SECONDS (two points or more)");
            // The last word is the duration, the rest are coordinates: "path 0 0 10 0 10 10 2" has
            // six, for three points.
            std::vector<ScriptCoord> pts(w.size() - 1);
            for (size_t i = 0; i < pts.size(); ++i)
                if (!coord(w[i], pts[i])) return fail("path takes X1 Y1 ... Xn Yn SECONDS (two points or more)");
            for (size_t i = 2; i < pts.size(); ++i)
                if (pts[i].fraction != pts[i % 2].fraction) return fail("path mixes pixels and fractions");
            if (!tooLong(d)) return false;
            pointer(InputAction::Kind::PointerDown, clock, pts[0], pts[1]);
            pointer(InputAction::Kind::Glide, clock, pts[0], pts[1]);
            out.back().x2 = pts[pts.size() - 2];
            out.back().y2 = pts.back();
            out.back().path = pts;
            out.back().duration = d;
            clock += d;
            pointer(InputAction::Kind::PointerUp, clock, pts[pts.size() - 2], pts.back());
        } else if (cmd == "hold") {
            if (w.size() != 3 || !coord(w[0], x) || !coord(w[1], y) || !seconds(w[2], d))
                return fail("hold takes X Y SECONDS");
            if (!tooLong(d)) return false;
            pointer(InputAction::Kind::PointerDown, clock, x, y);
            clock += d;
            pointer(InputAction::Kind::PointerUp, clock, x, y);
        } else if (cmd == "key") {
            if (w.size() != 1) return fail("key takes a key name");
            KeyCode k = KeyByName(w[0]);
            if (k == KeyCode::None) return fail("unknown key " + w[0]);
            InputAction a;
            // Press and release share one time, with the press pushed first.
            a.time = clock;
            a.kind = InputAction::Kind::KeyDown;
            a.key = k;
            out.push_back(a);
            a.kind = InputAction::Kind::KeyUp;
            out.push_back(a);
        } else if (cmd == "quit") {
            InputAction a;
            a.time = clock;
            a.kind = InputAction::Kind::Quit;
            out.push_back(a);
        } else {
            return fail("unknown command " + cmd);
        }
        // Checked after the command has run, which does no harm because a failure throws out away.
        if (finger >= 0 && (cmd == "key" || cmd == "at" || cmd == "wait" || cmd == "units" || cmd == "quit"))
            return fail(cmd + " takes no finger");
    }
    // The sort must be stable: the press and release of a tap or key have equal times and would
    // otherwise be free to swap.
    std::stable_sort(out.begin(), out.end(), [](const InputAction& a, const InputAction& b) { return a.time < b.time; });
    actions_ = std::move(out);
    return true;
}

}  // namespace vl
