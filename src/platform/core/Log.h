#pragma once
// The engine's log: info, warning and error lines to stderr and to
// "velloram.log" in the data folder. The game writes its own lines as they
// stand ("ClassName :: step"); this class adds nothing to them but the level
// on stderr. Never pass a password, token or key to it.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vl {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Opens (appending) the log file; lines written before are kept in memory only.
    static void OpenFile(const std::string& path);
    static void CloseFile();
    // Lines go to stderr unless silenced (tests keep them in memory only).
    static void SetEcho(bool echo);

    // The recent lines, oldest first, for tests and diagnostics.
    static std::vector<LogLine> History();
    static void ClearHistory();
    // True when a line of that level contains `fragment` (any level when none given).
    static bool Contains(std::string_view fragment);
    static bool Contains(LogLevel level, std::string_view fragment);
    static size_t Count(std::string_view fragment);
};

}  // namespace vl
