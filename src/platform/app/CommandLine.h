#pragma once
// The program's command line. The engine's own flags are fixed here;
// systems register theirs (--screenshot FILE, --input FILE, ...) with a
// CommandLineFlag at namespace scope, so that unknown flags stay errors.
#include <string>
#include <vector>

#include "platform/app/Engine.h"

namespace vl {

struct CommandLineFlag {
    CommandLineFlag(const char* name, int valueCount, const char* help);
};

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
