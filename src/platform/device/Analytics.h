#pragma once
// The analytics event service: named events go to the log and are kept in
// memory (the latest ones) for tests. Nothing leaves the machine.
#include <string>
#include <vector>

namespace vl {

class Analytics {
public:
    static void LogEvent(const std::string& name);
    static std::vector<std::string> events();
    static void Clear();
};

}  // namespace vl
