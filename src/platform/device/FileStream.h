#pragma once
// A file opened for writing piece by piece, with seeking (a WAV writer goes
// back to fill in its header once it knows the sizes).
#include <cstdint>
#include <string>

namespace vl {

class FileStream {
public:
    FileStream() = default;
    ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // Creates or truncates `path`; false (and logged) on failure.
    bool Create(const std::string& path, unsigned mode = 0600);
    bool Write(const void* data, size_t size);
    bool Write(const std::string& bytes) { return Write(bytes.data(), bytes.size()); }
    bool Seek(std::int64_t offset);
    std::int64_t Tell() const;
    // Flushes to the disk and closes; false when anything written was lost.
    bool Close();
    bool isOpen() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    bool failed_ = false;
    std::string path_;
};

}  // namespace vl
