/*
 * Shows and hides two groups of objects as the download controller's networkDialog flag changes.
 * Start records the flag, and Update compares it each frame and acts only on a change.
 */
#include "services/ScriptToggleDownloadingAssets.h"

using namespace vl;

void ScriptToggleDownloadingAssets::Describe(Describer<ScriptToggleDownloadingAssets>& d) {
    d.field("manager", &ScriptToggleDownloadingAssets::manager);
    d.field("activeWhileDownloading", &ScriptToggleDownloadingAssets::activeWhileDownloading);
    d.field("inactiveWhileDownloading", &ScriptToggleDownloadingAssets::inactiveWhileDownloading);
}
VL_COMPONENT(ScriptToggleDownloadingAssets)

void ScriptToggleDownloadingAssets::Start() {
    // Only remembers the state; the objects keep their scene setting until the flag first changes.
    if (manager) previousState = manager->networkDialog;
}

void ScriptToggleDownloadingAssets::Update() {
    if (!manager || manager->networkDialog == previousState) return;
    previousState = manager->networkDialog;
    // When the flag turns true this group is hidden and the other shown; empty references are
    // skipped.
    for (const auto& go : activeWhileDownloading)
        if (go) go->SetActive(!previousState);
    for (const auto& go : inactiveWhileDownloading)
        if (go) go->SetActive(previousState);
}
