/*
 * Indexes an archive once, then serves its assets from that index by key or bare name. Open keeps
 * packs in a shared map and has Read check the headers and note where the file data lies. Load, in
 * the header, asks Extract for a path; Extract copies the bytes into a cache folder the first time
 * and returns the existing copy later. The entries stay as Read left them, so Contains and Extract
 * take no lock.
 */
#include "platform/scene/ContentPack.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/device/DataFolder.h"

namespace vl {
namespace {

std::mutex gMutex;
std::map<std::pair<std::string, int>, std::shared_ptr<ContentPack>> gOpen;

// Number fields are octal text padded with spaces or NULs: "0000644" and a NUL give 6*64 + 4*8 + 4
// = 420, and a blank field gives 0. Any other character clears ok, which is never set back to
// true, so one flag can cover several calls.
std::uint64_t Octal(const char* p, size_t n, bool& ok) {
    std::uint64_t v = 0;
    size_t i = 0;
    while (i < n && (p[i] == ' ' || p[i] == '\0')) ++i;
    for (; i < n && p[i] >= '0' && p[i] <= '7'; ++i) v = v * 8 + static_cast<std::uint64_t>(p[i] - '0');
    for (; i < n; ++i)
        if (p[i] != ' ' && p[i] != '\0') ok = false;
    return v;
}

std::string Field(const char* p, size_t n) { return std::string(p, strnlen(p, n)); }

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::shared_ptr<ContentPack> ContentPack::Open(const std::string& path, int version) {
    // The lock is held through Read, so two callers asking for the same pack share one object. A
    // failed read is not stored, and the next call tries again.
    std::lock_guard lock(gMutex);
    auto key = std::make_pair(path, version);
    if (auto it = gOpen.find(key); it != gOpen.end()) return it->second;
    auto pack = std::shared_ptr<ContentPack>(new ContentPack());
    pack->path_ = path;
    pack->version_ = version;
    if (!pack->Read()) return nullptr;
    gOpen[key] = pack;
    return pack;
}

void ContentPack::CloseAll() {
    std::lock_guard lock(gMutex);
    gOpen.clear();
}

bool ContentPack::Read() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        Log::Error("ContentPack :: cannot open " + path_);
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::uint64_t total = static_cast<std::uint64_t>(in.tellg());
    in.seekg(0);
    char h[512];
    std::uint64_t pos = 0;
    bool ended = false;
    while (pos + 512 <= total) {
        in.read(h, 512);
        if (!in) break;
        pos += 512;
        if (std::all_of(h, h + 512, [](char c) { return c == 0; })) { ended = true; break; }
        bool ok = true;
        std::uint64_t size = Octal(h + 124, 12, ok);
        std::uint64_t sum = Octal(h + 148, 8, ok);
        std::uint64_t check = 0;
        // The checksum is the sum of the header bytes with its own eight bytes counted as spaces.
        for (int i = 0; i < 512; ++i) check += (i >= 148 && i < 156) ? ' ' : static_cast<unsigned char>(h[i]);
        if (!ok || check != sum || pos + size > total) {
            Log::Error("ContentPack :: " + path_ + " is not a whole archive");
            return false;
        }
        char type = h[156];
        std::string name = Field(h, 100);
        if (std::memcmp(h + 257, "ustar", 5) == 0) {
            std::string prefix = Field(h + 345, 155);
            if (!prefix.empty()) name = prefix + "/" + name;
        }
        if (type == '0' || type == '\0') {
            // "sounds/papa.WAV" gives key "sounds/papa", ext "wav" and stem "papa". A dot before
            // the last slash belongs to a folder, so "v1.2/readme" has no ending.
            auto dot = name.find_last_of('.');
            auto slash = name.find_last_of('/');
            Entry e;
            bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
            e.key = hasExt ? name.substr(0, dot) : name;
            e.ext = hasExt ? Lower(name.substr(dot + 1)) : "";
            e.stem = e.key.substr(slash == std::string::npos ? 0 : slash + 1);
            e.offset = pos;
            e.size = size;
            // An entry whose name could leave the cache folder is never extracted.
            if (Resources::IsValidKey(e.key)) entries_.push_back(std::move(e));
            else Log::Warning("ContentPack :: " + path_ + " skips the entry " + name);
        }
        // Data is padded to whole blocks: 513 bytes take up 1024, 512 take 512 and 0 take none.
        std::uint64_t padded = (size + 511) / 512 * 512;
        pos += padded;
        in.seekg(static_cast<std::streamoff>(pos));
    }
    if (!ended && entries_.empty()) {
        Log::Error("ContentPack :: " + path_ + " holds no asset");
        return false;
    }
    return true;
}

// Endings are ignored here, so this can be true while Load finds no entry with an ending of its
// type.
bool ContentPack::Contains(std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == name || e.stem == name; });
}

std::string ContentPack::Extract(std::string_view name, const std::initializer_list<const char*>& exts) const {
    // Endings are tried in the caller's order, then entries in archive order: of two entries with
    // the same bare name and ending, the first wins.
    for (const char* want : exts)
        for (const Entry& e : entries_) {
            if ((e.key != name && e.stem != name) || e.ext != want) continue;
            std::string dir = DataFolder::Path() + "/Bundles/cache/v" + std::to_string(version_);
            std::string file = dir + "/" + e.key + "." + e.ext;
            struct stat st {};
            if (stat(file.c_str(), &st) == 0 && static_cast<std::uint64_t>(st.st_size) == e.size) return file;
            auto slash = file.find_last_of('/');
            if (!DataFolder::EnsureDirectory(file.substr(0, slash))) return "";
            std::ifstream in(path_, std::ios::binary);
            std::string bytes(e.size, '\0');
            in.seekg(static_cast<std::streamoff>(e.offset));
            in.read(bytes.data(), static_cast<std::streamsize>(e.size));
            if (!in) return "";
            // Written under another name and renamed, so a copy in progress does not sit at the
            // final path. The inner block closes the stream before the rename.
            std::string tmp = file + ".tmp";
            {
                std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
                out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
                if (!out) { std::remove(tmp.c_str()); return ""; }
            }
            if (std::rename(tmp.c_str(), file.c_str()) != 0) { std::remove(tmp.c_str()); return ""; }
            return file;
        }
    return "";
}

}  // namespace vl
