/*
 * Wraps POSIX and standard library file calls in functions that report failure by return value.
 * Writing comes in two strengths: WriteBytes truncates the target in place, while WriteAtomic
 * prepares a synced temporary file and renames it. Copy reads the source into memory and goes
 * through WriteAtomic, and Move falls back to Copy when a rename cannot cross filesystems.
 */
#include "platform/device/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/device/DataFolder.h"

namespace fs = std::filesystem;

namespace vl {
namespace {

// "a/b.txt" gives "a", "/b.txt" gives "/" and "b.txt" gives ".", so the result can always be
// opened as a folder.
std::string Folder(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// Continues after short writes and signal interruptions; false means that some of the bytes may
// already be in the file.
bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A rename is recorded in the folder, so the folder needs its own fsync to survive a power loss.
// This is best effort: the new file is already in place, and errors are not reported.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

// stat follows symbolic links, so a link to a regular file counts and a dangling one does not.
bool Files::Exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Files::DirectoryExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Files::CreateDirectory(const std::string& path) {
    // Trailing slashes are dropped, "a/b//" becoming "a/b", but a lone "/" is kept.
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return DataFolder::EnsureDirectory(p);
}

bool Files::ReadBytes(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    // An empty file succeeds with empty text: inserting nothing sets the fail bit on ss, not on
    // the input stream. When the file cannot be opened, `out` is left as it was.
    return !in.bad();
}

bool Files::ReadText(const std::string& path, std::string& out) { return ReadBytes(path, out); }

bool Files::WriteBytes(const std::string& path, const std::string& bytes, unsigned mode) {
    // The old content is gone from here on, so a failed write leaves a short file. The mode
    // applies only when the file is created, and the umask narrows it.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) {
        Log::Error("Files :: cannot write " + path + " (" + std::strerror(errno) + ")");
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    ok = ::close(fd) == 0 && ok;
    if (!ok) Log::Error("Files :: writing " + path + " failed");
    return ok;
}

bool Files::WriteAtomic(const std::string& path, const std::string& bytes, unsigned mode) {
    // The temporary file sits in the target's folder because rename works only within one
    // filesystem.
    std::string tmpl = path + ".tmp-XXXXXX";
    // mkstemp overwrites the X's in place, so it needs a writable, NUL-terminated buffer.
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        Log::Error("Files :: cannot write " + path + " (" + std::strerror(errno) + ")");
        return false;
    }
    // mkstemp ignores `mode`, so fchmod sets it exactly, free of the umask. The data must reach
    // the disk before the rename, or a crash could leave the new name on an incomplete file.
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(name.data(), path.c_str()) != 0) ok = false;
    if (!ok) {
        ::unlink(name.data());
        Log::Error("Files :: writing " + path + " failed");
        return false;
    }
    SyncFolder(Folder(path));
    return true;
}

bool Files::Delete(const std::string& path) {
    if (::unlink(path.c_str()) == 0) return true;
    // A file that is already missing gives false without a log line.
    if (errno != ENOENT) Log::Error("Files :: cannot delete " + path + " (" + std::strerror(errno) + ")");
    return false;
}

bool Files::Move(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    // EXDEV means the paths lie on different filesystems. The source is deleted only after the
    // copy has succeeded, so a failure does not lose the data.
    if (errno == EXDEV && Copy(from, to)) return Delete(from);
    Log::Error("Files :: cannot move " + from + " to " + to + " (" + std::strerror(errno) + ")");
    return false;
}

bool Files::Copy(const std::string& from, const std::string& to) {
    std::string bytes;
    if (!ReadBytes(from, bytes)) {
        Log::Error("Files :: cannot copy " + from + ": it cannot be read");
        return false;
    }
    struct stat st {};
    // The mask keeps only the permission bits: 0100644 becomes 0644.
    unsigned mode = ::stat(from.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0600;
    return WriteAtomic(to, bytes, mode);
}

std::string Files::PathFromFileUrl(const std::string& url) {
    const std::string scheme = "file://";
    if (url.compare(0, scheme.size(), scheme) != 0) return "";
    std::string rest = url.substr(scheme.size());
    if (rest.rfind("localhost/", 0) == 0) rest = rest.substr(9);
    if (rest.empty() || rest[0] != '/') return "";
    int n = 0;
    char* out = curl_easy_unescape(nullptr, rest.data(), static_cast<int>(rest.size()), &n);
    // Building the string from the decoded length keeps a NUL from "%00", which the check below
    // needs to see.
    std::string path = out ? std::string(out, static_cast<size_t>(n)) : "";
    curl_free(out);
    // A NUL inside would cut the path short somewhere else.
    return path.find('\0') == std::string::npos ? path : "";
}

std::vector<std::string> Files::List(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    // The error_code forms do not throw for a missing or unreadable folder; the list is then empty
    // or holds what was read so far.
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) out.push_back(it->path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace vl
