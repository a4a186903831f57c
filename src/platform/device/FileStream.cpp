/*
 * Wraps one file descriptor for sequential or repositioned writes. A write error is remembered
 * until the next Create, so a caller may check only the result of Close; the destructor closes
 * too, but its result is lost.
 */
#include "platform/device/FileStream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

namespace vl {

FileStream::~FileStream() { Close(); }

bool FileStream::Create(const std::string& path, unsigned mode) {
    // Reusing the object finishes the previous file first.
    Close();
    path_ = path;
    failed_ = false;
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd_ < 0) Log::Error("FileStream :: cannot create " + path + " (" + std::strerror(errno) + ")");
    return fd_ >= 0;
}

bool FileStream::Write(const void* data, size_t size) {
    if (fd_ < 0) return false;
    const auto* p = static_cast<const char*>(data);
    // write may take fewer bytes than asked, so the rest is sent again from where it stopped.
    while (size > 0) {
        ssize_t n = ::write(fd_, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            failed_ = true;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool FileStream::Seek(std::int64_t offset) { return fd_ >= 0 && ::lseek(fd_, offset, SEEK_SET) == offset; }

std::int64_t FileStream::Tell() const { return fd_ >= 0 ? ::lseek(fd_, 0, SEEK_CUR) : -1; }

bool FileStream::Close() {
    if (fd_ < 0) return false;
    // Both fsync and close stand before their &&, so each runs even after an earlier failure and
    // the descriptor is released.
    bool ok = ::fsync(fd_) == 0 && !failed_;
    ok = ::close(fd_) == 0 && ok;
    fd_ = -1;
    if (!ok) Log::Error("FileStream :: writing " + path_ + " failed");
    return ok;
}

}  // namespace vl
