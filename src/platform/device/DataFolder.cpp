/*
 * Chooses the folder for saved data, creates it, and explains in words why it cannot be used. An
 * override wins over the default, which comes from the environment. Path returns the folder even
 * when creating it failed, so Problem is the call that tells whether it works. The mutex covers
 * choosing the path, not the disk work.
 */
#include "platform/device/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/core/Log.h"

namespace vl {
namespace {

std::mutex gMutex;
std::string gOverride;

std::string StripTrailing(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

std::string DefaultPath(bool* fallback = nullptr) {
    if (fallback) *fallback = false;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored and HOME is tried next.
    if (xdg && *xdg && xdg[0] == '/') return std::string(xdg) + "/velloram";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/velloram";
    // Tells Problem that the folder sits in a temporary directory other users may share, which
    // calls for stricter checks.
    if (fallback) *fallback = true;
    const char* tmp = std::getenv("TMPDIR");
    std::string base = tmp && tmp[0] == '/' ? StripTrailing(tmp) : "/tmp";
    return base + "/velloram-" + std::to_string(getuid());
}

}  // namespace

bool DataFolder::EnsureDirectory(const std::string& path) {
    if (path.empty()) return false;
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    auto slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0) {
        // Parents come first: for "/a/b/c" with only "/a" present, "/a/b" is made before "/a/b/c".
        if (!EnsureDirectory(path.substr(0, slash))) return false;
    }
    // EEXIST is accepted because another process may create the folder after the stat above.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        // Logging may change errno, and Problem still reads it after the return.
        const int why = errno;
        Log::Error("DataFolder :: cannot create " + path + " (" + std::strerror(why) + ")");
        errno = why;
        return false;
    }
    return true;
}

std::string DataFolder::Path() {
    std::string p;
    {
        std::lock_guard lock(gMutex);
        p = gOverride.empty() ? DefaultPath() : gOverride;
    }
    EnsureDirectory(p);
    return p;
}

std::string DataFolder::Problem() {
    bool fallback = false;
    std::string p;
    {
        std::lock_guard lock(gMutex);
        p = gOverride.empty() ? DefaultPath(&fallback) : gOverride;
    }
    const std::string named = "the data folder " + p;
    if (p.empty()) return "no data folder";
    if (fallback) {
        if (mkdir(p.c_str(), 0700) != 0 && errno != EEXIST) return named + " cannot be made (" + std::strerror(errno) + ")";
        struct stat st {};
        // lstat looks at the link itself, where stat would follow it and report its target.
        if (lstat(p.c_str(), &st) != 0) return named + " cannot be read (" + std::strerror(errno) + ")";
        if (!S_ISDIR(st.st_mode)) return named + " is not a folder (a link or a file is in its place)";
        if (st.st_uid != geteuid()) return named + " belongs to another user";
        if (st.st_mode & (S_IWGRP | S_IWOTH)) return named + " can be written by other users";
    } else {
        struct stat st {};
        // Caught here because EnsureDirectory would return false for it without setting errno.
        if (stat(p.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) return named + " is not a folder";
        if (!EnsureDirectory(p)) return named + " cannot be made (" + std::strerror(errno) + ")";
    }
    // Rights alone do not tell (root, read-only mounts): a file is made and removed.
    const std::string probe = p + "/.write-check-" + std::to_string(getpid());
    // A file left by an earlier process with the same id would make O_EXCL fail.
    unlink(probe.c_str());
    int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return named + " cannot be written (" + std::strerror(errno) + ")";
    close(fd);
    unlink(probe.c_str());
    return "";
}

void DataFolder::SetOverride(const std::string& path) {
    std::lock_guard lock(gMutex);
    // An empty path brings the default back.
    gOverride = StripTrailing(path);
}

}  // namespace vl
