/*
 * Keeps the content manifest and the packs opened from it, and works out where each pack lies on
 * the device. LoadLocalManifest reads the manifest, then LoadCachedAsset takes the entries of
 * CurrentList, maps each to a path with GetLocalPath and opens those that exist into assetBundles,
 * which the Load template searches. ContentWaitingDownload walks the same list for the first entry
 * with no file. The one instance is created on first use under a lock, but that lock doesn't cover
 * the manifest or the pack list.
 */
#include "services/ContentManager.h"

#include <utf8proc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "learner/AccountManager.h"
#include "learner/WordText.h"
#include "platform/app/Engine.h"
#include "platform/input/Screen.h"
#include "platform/device/DataFolder.h"
#include "services/AppSettings.h"

namespace {
std::mutex gLocker;
std::atomic<ContentManager*> gInstance{nullptr};
std::atomic<bool> gDownloadForTests{false};
}  // namespace

// Double-checked creation: the acquire load pairs with the release store, so a thread that sees
// the pointer also sees the finished object. The second look under the lock stops two threads that
// both saw null from creating two.
ContentManager& ContentManager::Shared() {
    ContentManager* m = gInstance.load(std::memory_order_acquire);
    if (m) return *m;
    std::lock_guard lock(gLocker);
    m = gInstance.load(std::memory_order_relaxed);
    if (!m) {
        m = new ContentManager();
        gInstance.store(m, std::memory_order_release);
    }
    return *m;
}

// References obtained from Shared() dangle after this call. The manager goes first, dropping its
// own hold on the packs before they are all closed.
void ContentManager::ResetForTests() {
    std::lock_guard lock(gLocker);
    delete gInstance.exchange(nullptr);
    vl::ContentPack::CloseAll();
}

void ContentManager::SetDownloadEnabledForTests(bool enabled) { gDownloadForTests = enabled; }
bool ContentManager::DownloadEnabled() { return AppSettings::hasAssetBundleDownload || gDownloadForTests; }

// Load calls itself again for as long as this changes the name, so lowering an already lowered
// name must leave it as it is.
std::string ContentManager::Lowered(const std::string& s) { return WordText::Lower(s); }

// "É" as the bytes C3 89 becomes "E" followed by the combining accent CC 81. Text that utf8proc
// can't convert comes back unchanged, which Load takes as no further name to try.
std::string ContentManager::Decomposed(const std::string& s) {
    utf8proc_uint8_t* out = utf8proc_NFD(reinterpret_cast<const utf8proc_uint8_t*>(s.c_str()));
    if (!out) return s;
    std::string r(reinterpret_cast<const char*>(out));
    // utf8proc allocates the result with malloc, so it is released with free, not delete.
    std::free(out);
    return r;
}

std::string ContentManager::GetExtension(vl::AudioType audioType) {
    switch (audioType) {
        case vl::AudioType::MPEG: return "mp3";
        case vl::AudioType::WAV: return "wav";
        default: return "";
    }
}

std::string ContentManager::GetRecordedClipPath(const std::string& name, vl::AudioType audioType) {
    std::string ext = GetExtension(audioType);
    // An empty extension marks an unsupported type. Without this exit the caller would get a path
    // with no extension and might test for the wrong file.
    if (ext.empty()) return "";
    return ConstantPath::getParentsSoundPath(name, ext);
}

bool ContentManager::RecordedClipExists(const std::string& name, vl::AudioType audioType) {
    std::string path = GetRecordedClipPath(name, audioType);
    return !path.empty() && FileManager::FileExists(path);
}

// Goes through the full search, so a parent's recording, a lower-case name or a decomposed name
// counts as well. A recording that is still decoding counts as existing.
bool ContentManager::ClipExists(const std::string& fileName) {
    return Load<vl::AudioClip>(fileName) != nullptr;
}

int ContentManager::ScreenHeight() {
    return vl::Screen::height();
}

// Picks one list by walking the manifest's android section, then quality, then language, and
// returns a copy. Any missing level gives an empty list: there is no step from HD to normal, nor
// from a missing "es" list to "en". Languages other than "fr" and "es" read "en".
std::vector<ContentValueData> ContentManager::CurrentList() const {
    if (!manifest || !manifest->android) return {};
    const auto& device = *manifest->android;
    const auto& quality = AppSettings::IsHD(ScreenHeight()) ? device.hd : device.normal;
    if (!quality) return {};
    std::string lang = AccountManager::Language();
    // French reads its own list.
    const auto& list = lang == "fr" ? quality->fr : lang == "es" ? quality->es : quality->en;
    return list ? *list : std::vector<ContentValueData>{};
}

// Drops the host and keeps the path of the address: with version 3, the path "fr/words.pack?x=1"
// becomes "<data>/Bundles/Version3/fr/words.pack". The version is part of the folder, so a raised
// version points to a file not yet present and makes the pack wait for download.
std::string ContentManager::GetLocalPath(const ContentValueData& cvd) const {
    const std::string scheme = "https://";
    if (cvd.url.rfind(scheme, 0) != 0) return "";
    std::string rest = cvd.url.substr(scheme.size());
    size_t slash = rest.find('/');
    if (slash == std::string::npos || slash == 0) return "";
    std::string path = rest.substr(slash + 1);
    // The query and fragment are cut before the split, so a "/" inside them makes no segment.
    path = path.substr(0, path.find_first_of("?#"));
    // Every segment must be a plain name: the pack stays inside its folder.
    std::vector<std::string> segments;
    size_t start = 0;
    // The "<=" lets an empty last segment be seen: for "fr/" the second pass starts at 3, the
    // size, finds "" and refuses the address. An empty path is refused in the same way.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string seg = path.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == ".." || seg.find('\\') != std::string::npos ||
            seg.find('\0') != std::string::npos)
            return "";
        segments.push_back(seg);
        start = end + 1;
    }
    std::string base = vl::DataFolder::Path() + "/Bundles/Version" + std::to_string(cvd.version);
    std::string out = base;
    for (const auto& s : segments) out += "/" + s;
    if (out.rfind(base + "/", 0) != 0) return "";
    return out;
}

std::string ContentManager::GetLocalUrl(const ContentValueData& cvd) const {
    std::string p = GetLocalPath(cvd);
    // The empty result is passed on, so a caller can still recognise an address that has no local
    // path.
    return p.empty() ? "" : "file://" + p;
}

// The result of the read replaces the manifest even when it is null. In that case the packs
// already in assetBundles stay listed.
void ContentManager::LoadLocalManifest() {
    manifest = FileManager::DeserializeData<ContentManifestData>(ConstantPath::PATH_CONTENT_MANIFEST());
    if (manifest) LoadCachedAsset();
}

void ContentManager::SaveManifest() {
    if (manifest) FileManager::SerializeData(*manifest, ConstantPath::PATH_CONTENT_MANIFEST());
}

void ContentManager::LoadCachedAsset() {
    if (!manifest) {
        vl::Log::Info("LoadCachedAsset : manifest is null");
        return;
    }
    // LoadOnce asks only the first pack that holds a name, so the order of the manifest's list
    // decides which pack wins. Keep that order when changing this loop.
    assetBundles.clear();
    for (const auto& cvd : CurrentList()) {
        std::string path = GetLocalPath(cvd);
        if (path.empty() || !FileManager::FileExists(path)) continue;
        vl::Log::Info("LoadCachedAsset : loading " + GetLocalUrl(cvd));
        auto pack = vl::ContentPack::Open(path, cvd.version);
        if (!pack) continue;
        // Compares pointers: when two entries yield the same open pack, it is listed once.
        if (std::find(assetBundles.begin(), assetBundles.end(), pack) == assetBundles.end()) assetBundles.push_back(pack);
    }
}

// A missing manifest counts as something to download. With downloads disabled, the files aren't
// checked at all.
bool ContentManager::ShouldDownload() { return DownloadEnabled() && (!manifest || ContentWaitingDownload() != nullptr); }

const ContentValueData* ContentManager::ContentWaitingDownload() {
    // CurrentList returns a temporary copy, so the entry found is copied here to outlive the loop.
    // The returned pointer stays valid, but the next find on the same thread overwrites what it
    // points to.
    static thread_local ContentValueData waiting;
    for (const auto& cvd : CurrentList()) {
        // An entry with no valid path must be passed over, or ShouldDownload would stay true for
        // good.
        std::string path = GetLocalPath(cvd);
        if (path.empty()) continue;  // an address that cannot be stored is never downloaded
        if (!FileManager::FileExists(path)) {
            waiting = cvd;
            return &waiting;
        }
    }
    return nullptr;
}

// Counts the entries listed for this device and language, whether or not their packs are present
// or open.
int ContentManager::CountAssetBundles() { return manifest ? static_cast<int>(CurrentList().size()) : 0; }
