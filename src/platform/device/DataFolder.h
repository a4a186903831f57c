#pragma once
// The persistent data folder: $XDG_DATA_HOME/velloram, else
// ~/.local/share/velloram, else velloram-UID in $TMPDIR (or /tmp), or the
// folder given with --data-dir.
// It is created owner-only (0700).
#include <string>

namespace vl {

class DataFolder {
public:
    // The folder, created on first use. Never ends with a separator.
    static std::string Path();
    // Replaces the folder (command line, tests). An empty path goes back to the default.
    static void SetOverride(const std::string& path);
    // Creates `path` and its missing parents owner-only; false on failure.
    static bool EnsureDirectory(const std::string& path);
    // Why the folder cannot keep the game's data, "" when it can. It is made
    // when missing and must be a folder the game can write in; the fallback
    // under /tmp (no HOME, no XDG_DATA_HOME) must also be the user's own and
    // closed to others, since anyone may have made it first.
    static std::string Problem();
};

}  // namespace vl
