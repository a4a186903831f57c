#pragma once
// Swaps the download scene's objects when the network flag changes: the
// downloading ones while the attempts go on quietly, the network-problem
// message and its retry button once the retries are used up.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "services/ScriptContentDownload.h"

class ScriptToggleDownloadingAssets : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptToggleDownloadingAssets>& d);

    vl::Ref<ScriptContentDownload> manager;
    std::vector<vl::Ref<vl::GameObject>> activeWhileDownloading;
    std::vector<vl::Ref<vl::GameObject>> inactiveWhileDownloading;
    bool previousState = false;

    void Start() override;
    void Update() override;
};
