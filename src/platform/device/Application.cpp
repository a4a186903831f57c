#include "platform/device/Application.h"

#include <curl/curl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/DataFolder.h"
#include "platform/device/Files.h"
#include "platform/scene/Resources.h"

extern char** environ;

namespace vl {
namespace {

bool SpawnOpener(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        Log::Error("Application :: cannot start " + argv[0]);
        return false;
    }
    // Reap it in the background so no zombie stays behind.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

Application::Launcher& CurrentLauncher() {
    static auto* l = new Application::Launcher(SpawnOpener);
    return *l;
}

// Only the real opener: a test's launcher is asked even headless.
bool& LauncherIsTheOpener() {
    static bool is = true;
    return is;
}

std::vector<std::string>& HeadlessOpened() {
    static auto* v = new std::vector<std::string>();
    return *v;
}

// Tracks the engine's pause for isPaused and the event.
class PauseWatch : public EngineSystem {
public:
    explicit PauseWatch(Engine&) {}
    void OnPause(bool paused) override { Application::pauseChanged().Invoke(paused); }
};
VL_ENGINE_SYSTEM(PauseWatch, 900)

}  // namespace

std::string Application::persistentDataPath() { return DataFolder::Path(); }

std::string Application::streamingAssetsPath() {
    for (const auto& root : Resources::Roots())
        if (Files::DirectoryExists(root + "/StreamingAssets")) return root + "/StreamingAssets";
    return Resources::Roots().empty() ? "" : Resources::Roots().back() + "/StreamingAssets";
}

bool Application::isPaused() {
    Engine* e = Engine::TryCurrent();
    return e && e->paused();
}

bool Application::IsOpenableUrl(const std::string& url) {
    CURLU* u = curl_url();
    bool ok = false;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK)
            ok = std::string(scheme) == "https" && host && *host;
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(u);
    // An opener reads a leading "-" as an option; control characters have no place in an address.
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ok = false;
    return ok && !url.empty() && url[0] != '-';
}

bool Application::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Error("Application :: OpenURL refused an address that is not https");
        return false;
    }
    // Without the query: addresses may carry a token.
    Log::Info("Application :: OpenURL " + url.substr(0, url.find_first_of("?#")));
    // A headless run has nobody at a desktop: the address is kept, never opened.
    Engine* e = Engine::TryCurrent();
    if (LauncherIsTheOpener() && (!e || e->headless())) {
        HeadlessOpened().push_back(url);
        return true;
    }
    return CurrentLauncher()({"xdg-open", url});
}

void Application::SetLauncher(Launcher launcher) {
    CurrentLauncher() = std::move(launcher);
    LauncherIsTheOpener() = false;
}
void Application::ResetLauncher() {
    CurrentLauncher() = SpawnOpener;
    LauncherIsTheOpener() = true;
}
const std::vector<std::string>& Application::HeadlessOpenedUrls() { return HeadlessOpened(); }
void Application::ClearHeadlessOpenedUrls() { HeadlessOpened().clear(); }

Event<bool>& Application::pauseChanged() {
    static auto* e = new Event<bool>();
    return *e;
}

}  // namespace vl
