#include "platform/device/DataFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

#include "platform/core/Log.h"

namespace vl {
namespace {

std::mutex gMutex;
std::string gOverride;

std::string DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && xdg[0] == '/') return std::string(xdg) + "/velloram";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/velloram";
    return "/tmp/velloram-" + std::to_string(getuid());
}

std::string StripTrailing(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

}  // namespace

bool DataFolder::EnsureDirectory(const std::string& path) {
    if (path.empty()) return false;
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    auto slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0) {
        if (!EnsureDirectory(path.substr(0, slash))) return false;
    }
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        Log::Error("DataFolder :: cannot create " + path);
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

void DataFolder::SetOverride(const std::string& path) {
    std::lock_guard lock(gMutex);
    gOverride = StripTrailing(path);
}

}  // namespace vl
