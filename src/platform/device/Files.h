#pragma once
// File operations for the persistent data folder (and any path the game
// builds under it). Failures are logged and return false or nothing.
#include <string>
#include <vector>

namespace vl {

class Files {
public:
    static bool Exists(const std::string& path);
    static bool DirectoryExists(const std::string& path);
    // Creates the folder and its missing parents, owner-only.
    static bool CreateDirectory(const std::string& path);
    static bool ReadText(const std::string& path, std::string& out);
    static bool ReadBytes(const std::string& path, std::string& out);
    // Replaces the file (created with `mode`).
    static bool WriteBytes(const std::string& path, const std::string& bytes, unsigned mode = 0600);
    // Writes a temporary file beside it, flushes it to the disk, then renames
    // it over `path`: a reader sees the old file or the new one, never half.
    static bool WriteAtomic(const std::string& path, const std::string& bytes, unsigned mode = 0600);
    static bool Delete(const std::string& path);
    // Moves `from` to `to`, replacing an existing `to`.
    static bool Move(const std::string& from, const std::string& to);
    static bool Copy(const std::string& from, const std::string& to);
    // The path of a "file://" address (percent escapes decoded); "" for any other address.
    static std::string PathFromFileUrl(const std::string& url);
    // File names (not paths) in a folder, sorted.
    static std::vector<std::string> List(const std::string& folder);
};

}  // namespace vl
