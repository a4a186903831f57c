/*
 * Brings the content packs up to date and then moves on to the login scene. CheckDownload chooses
 * the next step from the shared manifest and the two file counters, and the routine it starts
 * calls it again when finished, so the steps form a loop across frames. The manifest must come
 * first, since the number of packs to fetch is counted from it. One transfer at a time is kept in
 * request, where the progress display and the clean-up find it.
 */
#include "services/ScriptContentDownload.h"

#include <algorithm>
#include <set>

#include "interaction/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/device/Files.h"
#include "platform/device/Http.h"
#include "platform/scene/ContentPack.h"
#include "services/AppSettings.h"
#include "services/ContentManager.h"
#include "services/FileManager.h"

using namespace vl;

void ScriptContentDownload::Describe(Describer<ScriptContentDownload>& d) {
    d.field("loader", &ScriptContentDownload::loader);
    d.field("progressDelegate", &ScriptContentDownload::progressDelegate);
    d.field("manifestURL", &ScriptContentDownload::manifestURL);
    d.message("RetryDownloadContent", &ScriptContentDownload::RetryDownloadContent);
    d.message("CheckDownload", &ScriptContentDownload::CheckDownload);
}
VL_COMPONENT(ScriptContentDownload)

namespace {
// A pack can be large and the line slow: only a stalled connection should end it.
constexpr long kPackTimeoutMs = 30L * 60L * 1000L;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Compares the path text exactly, so both sides must be spelt the same way. The list must hold no
// null packs, as each is dereferenced.
bool IsOpen(const ContentManager& cm, const std::string& path) {
    return std::any_of(cm.assetBundles.begin(), cm.assetBundles.end(),
                       [&](const auto& pack) { return pack->path() == path; });
}

// Decodes once from left to right: "%2e%2E" becomes "..", while "%252e" becomes "%2e" and is not
// decoded again. A percent sign without two hex digits after it stays as it is.
std::string PercentDecoded(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && HexDigit(s[i + 1]) >= 0 && HexDigit(s[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}
}  // namespace

bool ScriptContentDownload::IsFetchableAddress(const std::string& url) {
    const std::string scheme = "https://";
    if (url.rfind(scheme, 0) != 0) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '\\') return false;
    std::string rest = url.substr(scheme.size());
    // The query and fragment are cut off so that dots or slashes in them are not taken for path
    // segments.
    rest = rest.substr(0, rest.find_first_of("?#"));
    size_t slash = rest.find('/');
    if (rest.empty() || slash == 0) return false;
    if (slash == std::string::npos) return true;
    std::string path = rest.substr(slash + 1);
    size_t start = 0;
    // The bound includes path.size(), so an empty last segment is looked at too; the step to end +
    // 1 then passes the bound and ends the loop.
    while (start <= path.size()) {
        size_t end = std::min(path.find('/', start), path.size());
        std::string segment = PercentDecoded(path.substr(start, end - start));
        // Segments are compared after decoding, so "a/%2e%2e/b" is refused at its second segment.
        // The length 2 is needed to keep the NUL in the search set; without it the string would
        // end before that character.
        if (segment == "." || segment == ".." || segment.find_first_of(std::string("\\\0", 2)) != std::string::npos)
            return false;
        start = end + 1;
    }
    return true;
}

void ScriptContentDownload::Awake() {
    if (loader) loader->SetActive(false);
    if (progressDelegate) progressDelegate->SetActive(false);
}

void ScriptContentDownload::Start() {
    if (!ContentManager::DownloadEnabled()) {
        Log::Info("ScriptContentDownload :: pack download is switched off, nothing to bring up to date");
        CheckDownload();
        return;
    }
    // Dropping the manifest makes CheckDownload fetch a new one instead of working from the one in
    // memory.
    ContentManager::Shared().manifest.reset();
    networkDialog = false;
    netAttempt = 0;
    CheckDownload();
}

void ScriptContentDownload::OnDestroy() { ReleaseRequest(); }

// Begins the whole sequence anew, manifest included. Start also sets the attempt count and the
// network flag back.
void ScriptContentDownload::RetryDownloadContent() {
    // The routine that waited on the old transfer must not carry on beside the new one.
    StopAllRoutines();
    ReleaseRequest();
    // The manifest step counts again what is missing, so the packs already
    // fetched must not be counted twice.
    downloadedFiles = 0;
    Start();
}

// May be called with no transfer running. A routine that holds its own pointer keeps the transfer
// object alive after this reset.
void ScriptContentDownload::ReleaseRequest() {
    if (request) request->Abort();
    request.reset();
}

void ScriptContentDownload::ShowState() {
    bool known = ContentManager::Shared().manifest != nullptr;
    if (loader) loader->SetActive(!known);
    if (progressDelegate) progressDelegate->SetActive(known);
}

// The central switch: without a manifest it fetches one, with packs outstanding it fetches the
// next, and otherwise it opens the login scene. When nbFiles is 0 the second test fails at once,
// so nothing is fetched.
void ScriptContentDownload::CheckDownload() {
    ContentManager& cm = ContentManager::Shared();
    if (ContentManager::DownloadEnabled()) {
        ShowState();
        if (!cm.manifest) {
            StartDownloadManifest();
            return;
        }
        if (downloadedFiles < nbFiles) {
            StartDownloadAssetBundle();
            return;
        }
    }
    if (progressDelegate) progressDelegate->SendMessage("SetProgress", Value(1.f));
    SceneManager::Shared().LoadScene("SceneLogin", TransitionType::IN_OUT);
}

void ScriptContentDownload::StartDownloadManifest() {
    ReleaseRequest();
    StartRoutine(DownloadManifest(), "DownloadManifest");
}

void ScriptContentDownload::StartDownloadAssetBundle() {
    ReleaseRequest();
    StartRoutine(DownloadAssetBundle(), "DownloadAssetBundle");
}

void ScriptContentDownload::SendProgress() {
    float current = request ? request->downloadProgress() : 0.f;
    // The running transfer counts as a fraction of one pack: with 4 packs, 1 done and the next
    // half received, (0.5 + 1) / 4 gives 0.375. The lower bound of 1 avoids a division by zero.
    float value = (current + static_cast<float>(downloadedFiles)) / static_cast<float>(std::max(1, nbFiles));
    if (progressDelegate) progressDelegate->SendMessage("SetProgress", Value(value));
}

// The count rises after the pause, so the first five failures take netAttempt from 0 to 5 and the
// sixth raises networkDialog. Only Start resets the count, so manifest and pack failures add up.
Routine ScriptContentDownload::AfterFailure() {
    if (netAttempt < CONNEXION_ATTEMPTS) {
        co_await Wait(RETRY_DELAY);
        ++netAttempt;
    } else {
        networkDialog = true;
        // Past the last counted retry the pace stays the same: a portal or a
        // dead server is asked again every few seconds, not every frame.
        co_await Wait(RETRY_DELAY);
    }
}

// Fetches and saves the manifest, or after a failure waits and turns to the local copy. If there
// is still no manifest, the closing CheckDownload begins this step again.
Routine ScriptContentDownload::DownloadManifest() {
    ContentManager& cm = ContentManager::Shared();
    const std::string url = manifestURL.empty() ? AppSettings::contentHost() : manifestURL;
    bool received = false;
    if (!IsFetchableAddress(url)) {
        Log::Error("ScriptContentDownload :: refused manifest address " + url);
    } else {
        Log::Info("Downloading " + url + " ...");
        auto transfer = Http::Get(url);
        request = transfer;
        // Polled by frame: a transfer captured in a waited-on predicate was released once too often.
        while (!transfer->isDone()) co_await NextFrame();
        if (!transfer->succeeded()) {
            Log::Warning("ScriptContentDownload :: manifest transfer failed: " + transfer->error());
        } else if (auto read = FileManager::DeserializeDataFromString<ContentManifestData>(transfer->text())) {
            cm.manifest = read;
            cm.SaveManifest();
            received = true;
        } else {
            // A login page of a public network answers with a success too.
            Log::Warning("ScriptContentDownload :: the manifest reply is not a manifest");
        }
    }
    if (!received) {
        co_await AfterFailure();
        cm.LoadLocalManifest();
    }
    if (cm.manifest) {
        // The order matters: packs must be opened before the clean-up, which deletes stored files
        // that are not open, and the count must follow it. Cleaning first would delete good packs
        // that had merely not been opened yet.
        cm.LoadCachedAsset();
        DropUnreadablePacks();
        nbFiles = CountMissingPacks();
    }
    CheckDownload();
}

void ScriptContentDownload::DropUnreadablePacks() {
    ContentManager& cm = ContentManager::Shared();
    for (const auto& cvd : cm.CurrentList()) {
        std::string path = cm.GetLocalPath(cvd);
        // Skips entries with no local path, files not on the device and packs already open; what
        // remains is a stored file that failed to open.
        if (path.empty() || !FileManager::FileExists(path) || IsOpen(cm, path)) continue;
        Log::Warning("ScriptContentDownload :: removing the pack that does not open: " + path);
        Files::Delete(path);
    }
}

int ScriptContentDownload::CountMissingPacks() const {
    ContentManager& cm = ContentManager::Shared();
    // A set of paths counts a file once even when several entries share it: three unopened entries
    // on two paths give 2.
    std::set<std::string> missing;
    for (const auto& cvd : cm.CurrentList()) {
        std::string path = cm.GetLocalPath(cvd);
        if (path.empty()) continue;  // never stored, never fetched
        if (!IsOpen(cm, path)) missing.insert(path);
    }
    return static_cast<int>(missing.size());
}

// Fetches one waiting pack, stores it, opens it and counts it, then hands back to CheckDownload. A
// failure leaves the counter alone, so the pack remains outstanding.
Routine ScriptContentDownload::DownloadAssetBundle() {
    ContentManager& cm = ContentManager::Shared();
    const ContentValueData* waiting = cm.ContentWaitingDownload();
    if (!waiting) {
        // Every pack that can be stored is here and open: nothing is left to wait for.
        downloadedFiles = nbFiles;
        CheckDownload();
        co_return;
    }
    // Copied because the version is needed after the routine has been suspended for many frames,
    // when the pointer into the list may no longer hold.
    const ContentValueData entry = *waiting;
    const std::string path = cm.GetLocalPath(entry);
    Log::Info("Downloading " + entry.url + " ...");
    HttpRequest get;
    get.url = entry.url;
    get.timeoutMs = kPackTimeoutMs;
    auto transfer = Http::Send(get);
    request = transfer;
    while (!transfer->isDone()) {
        SendProgress();
        co_await NextFrame();
    }
    bool stored = false;
    if (!transfer->succeeded()) {
        Log::Warning("ScriptContentDownload :: pack transfer failed: " + transfer->error());
    } else if (!FileManager::WriteFileAtomic(path, transfer->body())) {
        Log::Warning("ScriptContentDownload :: cannot write the pack " + path);
    } else if (auto pack = ContentPack::Open(path, entry.version)) {
        // Adds the pack only if the same object is not in the list yet.
        if (std::find(cm.assetBundles.begin(), cm.assetBundles.end(), pack) == cm.assetBundles.end())
            cm.assetBundles.push_back(pack);
        ++downloadedFiles;
        stored = true;
    } else {
        Log::Warning("ScriptContentDownload :: the received pack does not open, it is fetched again: " + path);
        // Removes the file that did not open, so that it does not stay on the device as a stored
        // pack.
        Files::Delete(path);
    }
    if (!stored) co_await AfterFailure();
    CheckDownload();
}
