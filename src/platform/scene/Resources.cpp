/*
 * Maps asset keys to files and keeps loaded assets, both in one shared state behind a mutex. The
 * index is built by walking the roots at the first lookup that needs it, and lookups then pick a
 * file by key and ending. Load, in the header, tries the cache, asks FindFileFor for a path, lets
 * the asset type read the file and stores the result. Changing the roots empties the cache and
 * makes the next lookup walk again; Rescan renews the index alone.
 */
#include "platform/scene/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BuildConfig.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace vl {
namespace {

struct IndexEntry {
    std::string extension;  // lower case, no dot
    std::string path;
};

struct ResourceState {
    std::recursive_mutex mutex;
    std::vector<std::string> roots{VELLORAM_ASSETS_DIR, VELLORAM_GENERATED_ASSETS_DIR};
    bool scanned = false;
    std::unordered_map<std::string, std::vector<IndexEntry>> index;
    // The type is part of the key, so one key can hold assets of two types and Load can cast a hit
    // without a check.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
};

// Allocated once and never freed, so code that runs while the program exits can still use it.
ResourceState& S() {
    static ResourceState* s = new ResourceState();
    return *s;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The caller holds the mutex. With root "assets", the file "assets/sounds/papa.WAV" gets key
// "sounds/papa" and ending "wav". Only the last ending is cut, so "a.tar.gz" has key "a.tar". A
// root that is not a folder is skipped.
void ScanLocked(ResourceState& s) {
    s.index.clear();
    for (const auto& root : s.roots) {
        std::error_code ec;
        if (!fs::is_directory(root, ec)) continue;
        // Entries are named root + "/" + their path inside it: the key is cut from the name,
        // without asking the file system to resolve every path again.
        const std::string& base = root;
        for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::follow_directory_symlink, ec);
             it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (ec) break;
            if (!it->is_regular_file(ec)) continue;
            const std::string& full = it->path().native();
            if (full.compare(0, base.size(), base) != 0) continue;
            // Stepping over the slashes gives a root written "assets/" the same keys as "assets".
            size_t from = base.size();
            while (from < full.size() && full[from] == '/') ++from;
            fs::path rel(full.substr(from));
            if (rel.empty()) continue;
            std::string ext = Lower(rel.extension().string());
            if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
            fs::path noExt = rel;
            noExt.replace_extension();
            std::string key = noExt.generic_string();
            auto& entries = s.index[key];
            // An earlier root hides the same key and ending in a later one.
            bool seen = std::any_of(entries.begin(), entries.end(), [&](const IndexEntry& e) { return e.extension == ext; });
            if (!seen) entries.push_back({ext, it->path().string()});
        }
    }
    s.scanned = true;
}

// Call with the mutex held: this may rebuild the index, and the caller goes on reading it.
ResourceState& Scanned() {
    ResourceState& s = S();
    if (!s.scanned) ScanLocked(s);
    return s;
}

}  // namespace

// The order is the preference: where "notes.xml" and "notes.txt" share a key, the xml file is
// loaded.
const std::initializer_list<const char*>& TextAsset::Extensions() {
    static const std::initializer_list<const char*> exts = {"xml", "txt", "json", "csv", "bytes", "html", "md"};
    return exts;
}

// An empty file gives an asset with empty text, not null. Key and name are left for
// Resources::Load to fill in.
std::shared_ptr<TextAsset> TextAsset::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream ss;
    ss << in.rdbuf();
    auto asset = std::make_shared<TextAsset>();
    asset->SetText(ss.str());
    return asset;
}

void Resources::SetRoots(std::vector<std::string> roots) {
    ResourceState& s = S();
    std::lock_guard lock(s.mutex);
    s.roots = std::move(roots);
    s.cache.clear();
    s.scanned = false;
}

void Resources::AddRoot(const std::string& root) {
    ResourceState& s = S();
    std::lock_guard lock(s.mutex);
    // A new root goes to the front, so its files hide those of the same key and ending elsewhere;
    // a root already listed keeps its place.
    if (std::find(s.roots.begin(), s.roots.end(), root) == s.roots.end()) s.roots.insert(s.roots.begin(), root);
    s.cache.clear();
    s.scanned = false;
}

const std::vector<std::string>& Resources::Roots() { return S().roots; }

// Loaded assets stay cached, so a file changed on disk is not read again until the cache is
// emptied.
void Resources::Rescan() {
    ResourceState& s = S();
    std::lock_guard lock(s.mutex);
    ScanLocked(s);
}

bool Resources::IsValidKey(std::string_view key) {
    if (key.empty() || key.front() == '/' || key.back() == '/') return false;
    if (key.find('\\') != std::string_view::npos || key.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // Checks whole segments: "a//b" fails at its empty middle one and "a/../b" at "..", while
    // "a..b" passes.
    while (start <= key.size()) {
        size_t end = key.find('/', start);
        if (end == std::string_view::npos) end = key.size();
        std::string_view seg = key.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        start = end + 1;
    }
    return true;
}

bool Resources::Exists(std::string_view key) {
    if (!IsValidKey(key)) return false;
    ResourceState& s = S();
    std::lock_guard lock(s.mutex);
    return Scanned().index.count(std::string(key)) > 0;
}

std::string Resources::FindFile(std::string_view key, const std::vector<std::string>& extensions) {
    if (!IsValidKey(key)) return "";
    ResourceState& s = S();
    std::lock_guard lock(s.mutex);
    auto it = Scanned().index.find(std::string(key));
    if (it == s.index.end()) return "";
    // The caller's order decides, not the order in which the files were found.
    for (const auto& want : extensions)
        for (const auto& e : it->second)
            if (e.extension == Lower(want)) return e.path;
    return "";
}

std::string Resources::FindFileFor(std::string_view key, const std::initializer_list<const char*>& extensions) {
    std::vector<std::string> exts(extensions.begin(), extensions.end());
    return FindFile(key, exts);
}

std::vector<std::string> Resources::KeysUnder(std::string_view folderKey) {
    ResourceState& s = S();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> out;
    // The slash keeps "scenes" from matching "scenes2/Boot". Keys at any depth below the folder
    // match.
    std::string prefix = std::string(folderKey) + "/";
    for (const auto& [key, entries] : Scanned().index)
        if (key.rfind(prefix, 0) == 0) out.push_back(key);
    std::sort(out.begin(), out.end());
    return out;
}

std::shared_ptr<Asset> Resources::Cached(std::type_index type, std::string_view key) {
    ResourceState& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.cache.find({type, std::string(key)});
    return it == s.cache.end() ? nullptr : it->second;
}

void Resources::Cache(std::type_index type, std::string_view key, std::shared_ptr<Asset> asset) {
    ResourceState& s = S();
    std::lock_guard lock(s.mutex);
    s.cache[{type, std::string(key)}] = std::move(asset);
}

void Resources::UnloadAll() {
    ResourceState& s = S();
    std::lock_guard lock(s.mutex);
    s.cache.clear();
}

}  // namespace vl
