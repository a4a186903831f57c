#include "platform/app/CommandLine.h"

#include <cstdlib>
#include <map>

namespace vl {
namespace {
struct FlagInfo {
    int valueCount;
    std::string help;
};
std::map<std::string, FlagInfo>& Flags() {
    static auto* flags = new std::map<std::string, FlagInfo>();
    return *flags;
}

bool ParseDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}
}  // namespace

CommandLineFlag::CommandLineFlag(const char* name, int valueCount, const char* help) {
    Flags()[name] = {valueCount, help};
}

std::string CommandLine::Usage() {
    std::string u =
        "usage: velloram [--headless] [--realtime] [--scene NAME] [--seconds N] [--data-dir DIR] [--assets DIR] [--seed N]\n"
        "  --headless       no window: offscreen drawing, stepped clock of 1/60 s\n"
        "  --realtime       headless frames paced to the wall clock (for real server replies)\n"
        "  --scene NAME     start from this scene instead of the build's first scene\n"
        "  --seconds N      exit after N seconds of game time (headless default: 5)\n"
        "  --data-dir DIR   persistent data folder (default $XDG_DATA_HOME/velloram)\n"
        "  --assets DIR     an asset folder searched before the build's own\n"
        "  --seed N         seed of the random source\n";
    for (const auto& [name, info] : Flags()) u += "  --" + name + "  " + info.help + "\n";
    return u;
}

bool CommandLine::Parse(int argc, char** argv) {
    options.headless = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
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
            help = true;
        } else if (a == "--headless") {
            options.headless = true;
        } else if (a == "--realtime") {
            options.realtime = true;
        } else if (a == "--scene") {
            if (!value(scene)) return false;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            if (!ParseDouble(v, seconds) || seconds < 0) { error = "--seconds needs a number of seconds"; return false; }
        } else if (a == "--data-dir") {
            if (!value(options.dataDir)) return false;
        } else if (a == "--assets") {
            if (!value(v)) return false;
            options.assetRoots.push_back(v);
        } else if (a == "--seed") {
            if (!value(v)) return false;
            double d = 0;
            if (!ParseDouble(v, d)) { error = "--seed needs a number"; return false; }
            options.seed = static_cast<std::uint64_t>(d);
        } else if (a.rfind("--", 0) == 0 && Flags().count(a.substr(2))) {
            const FlagInfo& f = Flags()[a.substr(2)];
            auto& values = options.flags[a.substr(2)];
            for (int k = 0; k < f.valueCount; ++k) {
                if (i + 1 >= argc) { error = a + " needs " + std::to_string(f.valueCount) + " value(s)"; return false; }
                values.push_back(argv[++i]);
            }
            if (f.valueCount == 0) values.push_back("1");
        } else {
            error = "unknown argument " + a;
            return false;
        }
    }
    return true;
}

}  // namespace vl
