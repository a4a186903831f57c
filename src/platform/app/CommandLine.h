#pragma once
// The program's command line. The engine's own flags are fixed here;
// systems register theirs (--screenshot FILE, --input FILE, ...) with a
// CommandLineFlag at namespace scope, so that unknown flags stay errors.
#include <string>
#include <vector>

#include "platform/app/Engine.h"

namespace vl {

struct CommandLineFlag {
    // Refuses bad values at the command line: false with `error` set.
    using Check = bool (*)(const std::vector<std::string>& values, std::string& error);
    CommandLineFlag(const char* name, int valueCount, const char* help, Check check = nullptr);
};

// A finite number of seconds above zero ("nan", "inf", "-1", "0" and "2x" are refused).
bool ParsePositiveSeconds(const std::string& text, double& out);

struct CommandLine {
    EngineOptions options;
    std::string scene;
    double seconds = 0;
    bool help = false;
    std::string error;

    // False with `error` set on a bad command line.
    bool Parse(int argc, char** argv);
    static std::string Usage();
};

}  // namespace vl
