#include "platform/core/Log.h"

#include <cstdio>
#include <deque>

namespace vl {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<LogLine> history;
    FILE* file = nullptr;
    bool echo = true;
};

LogState& State() {
    static LogState* state = new LogState();  // lives to the very end of the process
    return *state;
}

constexpr size_t kHistoryLimit = 20000;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.history.push_back({level, std::string(text)});
    if (s.history.size() > kHistoryLimit) s.history.pop_front();
    if (s.echo) {
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
        std::fflush(s.file);
    }
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::SetEcho(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

std::vector<LogLine> Log::History() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return {s.history.begin(), s.history.end()};
}

void Log::ClearHistory() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.history.clear();
}

bool Log::Contains(std::string_view fragment) { return Count(fragment) > 0; }

bool Log::Contains(LogLevel level, std::string_view fragment) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    for (const auto& l : s.history)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

size_t Log::Count(std::string_view fragment) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    size_t n = 0;
    for (const auto& l : s.history)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace vl
