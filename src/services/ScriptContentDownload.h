#pragma once
// The controller of "SceneContentDownload": fetches the content manifest,
// saves it, downloads every listed pack that is not on the device yet, one at
// a time, with the overall progress sent as "SetProgress", then opens
// "SceneLogin". Failed transfers are retried after a pause; after five
// retries the network-problem objects come up (networkDialog) and the
// attempts go on at the same pace until one succeeds or the player retries.
//
// Pack download is off in this build: the scene then has nothing to bring up
// to date and opens "SceneLogin" at once.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/device/HttpTransfer.h"

struct ContentValueData;

class ScriptContentDownload : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptContentDownload>& d);

    static constexpr int CONNEXION_ATTEMPTS = 5;
    // The pause before a failed transfer is tried again.
    static constexpr float RETRY_DELAY = 2.f;

    std::shared_ptr<vl::HttpTransfer> request;
    vl::Ref<vl::GameObject> loader;
    vl::Ref<vl::GameObject> progressDelegate;
    bool networkDialog = false;
    int nbFiles = 0;
    int downloadedFiles = 0;
    int netAttempt = 0;
    // The manifest's address; empty for the build's content host.
    std::string manifestURL;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Bound to the retry button.
    void RetryDownloadContent();
    void CheckDownload();
    void StartDownloadManifest();
    void StartDownloadAssetBundle();
    void SendProgress();

    // https with a host, and a path without "." or ".." segments, backslashes or controls.
    static bool IsFetchableAddress(const std::string& url);

private:
    vl::Routine DownloadManifest();
    vl::Routine DownloadAssetBundle();
    // A failed transfer: the pause, then the count (or the network flag).
    vl::Routine AfterFailure();
    void ReleaseRequest();
    void ShowState();
    // Listed packs on the device that do not open are removed, so they are fetched again.
    void DropUnreadablePacks();
    // Listed packs that can be stored on the device and are not open yet.
    int CountMissingPacks() const;
};
