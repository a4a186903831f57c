#pragma once
// A downloaded content pack: a POSIX tar archive of asset files, laid out
// like the asset folder ("sounds/papa.wav"). Packs hold data only; nothing in
// them is ever run. An asset is asked for by its key ("sounds/papa") or by
// its bare name ("papa"); it is extracted once to the pack's cache folder and
// loaded from there like any asset of its type.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Resources.h"

namespace vl {

class ContentPack {
public:
    // Opens the pack at `path` through the cache of open packs, keyed by path
    // and version; null (and a logged error) when the file is not a whole archive.
    static std::shared_ptr<ContentPack> Open(const std::string& path, int version);
    // Drops the open-pack cache (assets already taken stay alive).
    static void CloseAll();

    bool Contains(std::string_view name) const;
    template <class T>
    std::shared_ptr<T> Load(std::string_view name) const {
        std::string file = Extract(name, T::Extensions());
        return file.empty() ? nullptr : T::LoadFile(file);
    }
    const std::string& path() const { return path_; }
    int version() const { return version_; }
    size_t entryCount() const { return entries_.size(); }

private:
    struct Entry {
        std::string key;   // path without the ending
        std::string stem;  // file name without the ending
        std::string ext;   // lower case, no dot
        std::uint64_t offset = 0;
        std::uint64_t size = 0;
    };
    bool Read();
    std::string Extract(std::string_view name, const std::initializer_list<const char*>& exts) const;

    std::string path_;
    int version_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace vl
