/*
 * Keeps recent log lines in memory and copies them to stderr and, when one is open, to a
 * size-limited file. Info, Warning and Error all go through Write, and one mutex in the shared
 * LogState guards the history, file handle, byte count and echo flag. OpenFile starts the count at
 * the file's present size, Write adds to it, and RotateIfFull swaps files once the limit is
 * reached.
 */
#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>

namespace vl {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<LogLine> history;
    FILE* file = nullptr;
    std::string path;
    size_t fileBytes = 0;
    bool echo = true;
};

LogState& State() {
    // Never deleted, so a static destructor that logs still finds a valid mutex.
    static LogState* state = new LogState();  // lives to the very end of the process
    return *state;
}

constexpr size_t kHistoryLimit = 20000;
// Past this the file moves to "velloram.log.1" (replacing the older one) and
// a new one starts: a start that goes wrong in a loop cannot fill the disk.
constexpr size_t kFileLimit = 4u << 20;

// Appends, owner-only; a link planted in its place is not followed.
FILE* OpenAppend(const std::string& path, size_t& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Printed directly: Log::Error would lock the mutex the caller already holds and hang.
        std::fprintf(stderr, "error: Log :: cannot open %s (%s)\n", path.c_str(), std::strerror(errno));
        return nullptr;
    }
    struct stat st {};
    // Checked on the open descriptor, so the answer concerns the very file that will be written.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fprintf(stderr, "error: Log :: %s is not a regular file\n", path.c_str());
        ::close(fd);
        return nullptr;
    }
    bytes = static_cast<size_t>(st.st_size);
    FILE* f = ::fdopen(fd, "a");
    // fdopen takes over the descriptor only on success; after a failure it must be closed here.
    if (!f) ::close(fd);
    return f;
}

// The caller holds the mutex. The limit is 4 * 1048576 = 4194304 bytes. Reopening sets fileBytes
// again from the real size, so if the rename fails the count stays high and the next write tries
// again.
void RotateIfFull(LogState& s) {
    if (!s.file || s.fileBytes < kFileLimit) return;
    std::fclose(s.file);
    s.file = nullptr;
    std::rename(s.path.c_str(), (s.path + ".1").c_str());
    s.file = OpenAppend(s.path, s.fileBytes);
}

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
        // A string_view need not end in a null byte, hence the explicit length.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (s.file) {
        int n = std::fprintf(s.file, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
        // Flushed line by line, so the last lines survive a crash of the process.
        std::fflush(s.file);
        if (n > 0) s.fileBytes += static_cast<size_t>(n);
        RotateIfFull(s);
    }
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.path = path;
    s.file = OpenAppend(path, s.fileBytes);
    // A file left full by an earlier run is rotated at once.
    RotateIfFull(s);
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
    // Returns a copy, so callers can walk it without the lock.
    return {s.history.begin(), s.history.end()};
}

void Log::ClearHistory() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.history.clear();
}

// Takes no lock itself, because Count does and the mutex is not recursive.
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
