#include "parents/ScriptButtonSpot.h"

#include <mutex>

#include "learner/AccountManager.h"
#include "onboarding/ScriptImagePicker.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/ui/UIButton.h"
#include "server/RequestManager.h"
#include "server/Task.h"
#include "services/AppSettings.h"
#include "services/ConstantPath.h"
#include "services/TextureLoader.h"

using namespace vl;

VL_COMPONENT(ScriptButtonSpot)

namespace {
std::string SpotUrl() {
    std::lock_guard<std::recursive_mutex> lock(AccountManager::Mutex());
    return AccountManager::Shared().imageSpotUrl;
}
}  // namespace

void ScriptButtonSpot::Describe(Describer<ScriptButtonSpot>& d) {
    d.field("textureURL", &ScriptButtonSpot::textureURL);
    d.field("activationDelay", &ScriptButtonSpot::activationDelay);
    d.message("LoadImage", &ScriptButtonSpot::LoadImage);
    d.message("OnClickButton", &ScriptButtonSpot::OnClickButton);
    d.message("OnClick", &ScriptButtonSpot::OnClickButton);
}

void ScriptButtonSpot::Start() {
    ShowTakesTaps();
    if (!SpotUrl().empty()) {
        LoadImage();
    } else {
        Ref<ScriptButtonSpot> self(this);
        // The reply's reader sets the address before this runs; a button gone by then shows nothing.
        RequestManager::Shared().RequestSpot([self](const ResponseRequest&) {
            if (self) self->LoadImage();
        });
    }
    started_ = true;
    StartRoutine(ActivateButton(), "ActivateButton");
}

void ScriptButtonSpot::OnEnable() {
    if (started_ && !activated) StartRoutine(ActivateButton(), "ActivateButton");
}

void ScriptButtonSpot::ShowTakesTaps() {
    // Faded while no app is named: a tap would lead nowhere.
    if (auto* button = GetComponent<UIButton>()) button->SetIsEnabled(!SpotUrl().empty());
}

void ScriptButtonSpot::LoadImage() {
    ShowTakesTaps();
    if (!textureURL) return;
    // A child's photo kept under this name by an older version must not show here.
    ScriptImagePicker::GiveStoredPhotosTheirOwnFiles();
    textureURL->LoadImage(SpotUrl(), IMAGE_NAME, ConstantPath::PATH_USER_IMAGE());
}

Routine ScriptButtonSpot::ActivateButton() {
    co_await Wait(activationDelay);
    activated = true;
}

void ScriptButtonSpot::OnClickButton() {
    if (!activated || SpotUrl().empty()) return;
    Application::OpenURL(AppSettings::promotionStoreURL);
}
