/*
 * Turns argv into the engine's options and the few fields of CommandLine, in one pass from left to
 * right that stops at the first bad argument with its message in error. Flags beyond the fixed
 * ones come from a table that CommandLineFlag constructors fill, so those objects must exist
 * before Parse or Usage is called. Parse looks in the table after its own names fail to match, and
 * gathers the values in options.flags under the name without its dashes.
 */
#include "platform/app/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>

namespace vl {
namespace {
struct FlagInfo {
    int valueCount;
    std::string help;
    CommandLineFlag::Check check;
};
// Made on first use, since a CommandLineFlag at namespace scope in another source file may be
// constructed before the statics of this one. It is never deleted, so it outlasts them too.
std::map<std::string, FlagInfo>& Flags() {
    static auto* flags = new std::map<std::string, FlagInfo>();
    return *flags;
}

// Digits only: no sign, no blanks, no exponent, within 64 bits.
bool ParseSeed(const std::string& s, std::uint64_t& out) {
    // The largest value, 18446744073709551615, has 20 digits. A 20-digit number above it passes
    // here and is caught by ERANGE below.
    if (s.empty() || s.size() > 20) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good seed.
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(s.c_str(), &end, 10);
    if (errno == ERANGE || !end || *end != '\0') return false;
    out = static_cast<std::uint64_t>(v);
    return true;
}
// "1024x768": two whole numbers of pixels, each from 64 to 8192.
bool ParseSize(const std::string& s, int& w, int& h) {
    auto cut = s.find('x');
    if (cut == std::string::npos) return false;
    auto number = [](const std::string& t, int& out) {
        // Four digits are enough for 8192 and keep atoi far from overflow. In "1024x768x2" the
        // second part is "768x2", which the digit test refuses.
        if (t.empty() || t.size() > 4) return false;
        for (char c : t)
            if (c < '0' || c > '9') return false;
        out = std::atoi(t.c_str());
        return out >= 64 && out <= 8192;
    };
    return number(s.substr(0, cut), w) && number(s.substr(cut + 1), h);
}
}  // namespace

bool ParsePositiveSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // Text with anything after the number stops end short of the terminator. A number too large
    // for a double, such as 1e999, comes back infinite and fails isfinite; out is left as it was.
    if (!end || *end != '\0' || !std::isfinite(v) || v <= 0) return false;
    out = v;
    return true;
}

CommandLineFlag::CommandLineFlag(const char* name, int valueCount, const char* help, Check check) {
    // A second registration of the same name replaces the first.
    Flags()[name] = {valueCount, help, check};
}

std::string CommandLine::Usage() {
    std::string u =
        "usage: velloram [--headless] [--realtime] [--windowed] [--scene NAME] [--seconds N] [--data-dir DIR] [--assets DIR] [--seed N] [--size WxH]\n"
        "  --headless       no window: offscreen drawing, stepped clock of 1/60 s\n"
        "  --realtime       headless frames paced to the wall clock (for real server replies)\n"
        "  --windowed       keep a window instead of full screen (development)\n"
        "  --scene NAME     start from this scene instead of the build's first scene\n"
        "  --seconds N      exit after N seconds of game time (headless default: 5)\n"
        "  --data-dir DIR   persistent data folder (default $XDG_DATA_HOME/velloram)\n"
        "  --assets DIR     an asset folder searched before the build's own\n"
        "  --seed N         seed of the random source (a whole number from 0 to 2^64 - 1)\n"
        "  --size WxH       the window's or the offscreen picture's size in pixels (default 1280x800; 1024x768 for 4:3)\n";
    for (const auto& [name, info] : Flags()) u += "  --" + name + "  " + info.help + "\n";
    return u;
}

bool CommandLine::Parse(int argc, char** argv) {
    // Set here so that --headless decides, whatever EngineOptions starts with.
    options.headless = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as it stands, even one that begins with dashes, and moves i past
        // it so the loop does not read it as a flag.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later on still makes Parse fail.
            help = true;
        } else if (a == "--headless") {
            options.headless = true;
        } else if (a == "--windowed") {
            options.windowed = true;
        } else if (a == "--realtime") {
            options.realtime = true;
        } else if (a == "--scene") {
            if (!value(scene)) return false;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            if (!ParsePositiveSeconds(v, seconds)) {
                error = "--seconds needs a finite number of seconds above 0 (got '" + v + "')";
                return false;
            }
        } else if (a == "--data-dir") {
            if (!value(options.dataDir)) return false;
            if (options.dataDir.empty()) { error = "--data-dir needs a folder name"; return false; }
        } else if (a == "--assets") {
            if (!value(v)) return false;
            options.assetRoots.push_back(v);
        } else if (a == "--size") {
            if (!value(v)) return false;
            if (!ParseSize(v, options.width, options.height)) {
                error = "--size needs a width and a height in pixels from 64 to 8192, as 1024x768 (got '" + v + "')";
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!ParseSeed(v, options.seed)) {
                error = "--seed needs a whole number from 0 to 18446744073709551615 (got '" + v + "')";
                return false;
            }
        } else if (a.rfind("--", 0) == 0 && Flags().count(a.substr(2))) {
            const FlagInfo& f = Flags()[a.substr(2)];
            // A flag given twice adds to the same list: with two values each time, it ends up
            // holding four.
            auto& values = options.flags[a.substr(2)];
            for (int k = 0; k < f.valueCount; ++k) {
                if (i + 1 >= argc) { error = a + " needs " + std::to_string(f.valueCount) + " value(s)"; return false; }
                values.push_back(argv[++i]);
            }
            // A flag without values leaves a "1" for each time it is given, so its presence can be
            // seen in the list.
            if (f.valueCount == 0) values.push_back("1");
            std::string why;
            // The check gets the values of this occurrence alone, taken from the end of the list.
            // For a flag without values that is an empty vector, not the "1".
            if (f.check && !f.check(std::vector<std::string>(values.end() - f.valueCount, values.end()), why)) {
                error = a + ": " + why;
                return false;
            }
        } else {
            error = "unknown argument " + a;
            return false;
        }
    }
    return true;
}

}  // namespace vl
