/*
 * Runs the parents' area: it switches tabs, fills in the version and dashboard texts, keeps the
 * music and sound choices and opens web pages. The components do not call each other; they meet in
 * shared services, with the account giving language, token, child and sound, and Prefs holding the
 * music choice. A link button asks ParentLinks either to check its custom address or to build one
 * from the account, then hands the result to the system.
 */
#include "parents/ParentsArea.h"

#include <string_view>

#include "learner/AccountManager.h"
#include "learner/KidData.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/device/Application.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Http.h"
#include "platform/device/Prefs.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIToggle.h"
#include "services/AppSettings.h"
#include "services/LocalizationManager.h"

using namespace vl;

VL_COMPONENT(ParentsTabs)
VL_COMPONENT(ScriptManageContentAPropos)
VL_COMPONENT(ScriptManageContentDashboard)
VL_COMPONENT(ScriptManageContentParameters)
VL_COMPONENT(ScriptActiveMusic)
VL_COMPONENT(ScriptActiveSound)
VL_COMPONENT(ScriptButtonOpenURL)
VL_COMPONENT(OpenPDFUrl)

namespace {
// GuideAddress is built on this host and IsFixedAddress compares with GuideAddress, so a change
// here moves both together.
constexpr const char* kGuideHost = "https://assets.velloram.example";

std::string Localized(const std::string& key) { return LocalizationManager::Shared().GetLocalizableString(key); }
}  // namespace

namespace ParentLinks {

// Works from its arguments and the build's settings alone, without reading the account.
std::string AddressOf(OpenURL kind, const std::string& language, const std::optional<std::string>& token,
                      const std::optional<std::string>& kidId) {
    const std::string host = AppSettings::serverHost();
    switch (kind) {
        case OpenURL::FacebookURL: return AppSettings::facebookURL;
        case OpenURL::TwitterURL: return AppSettings::twitterURL;
        case OpenURL::UservoiceURL: return AppSettings::uservoiceURL;
        case OpenURL::StoreURL: return AppSettings::storeURL;
        case OpenURL::DashboardURL:
            // Without a token the parameter stays in the address with an empty value, unlike the
            // garden below, which leaves it out.
            return host + "/" + language + "/app_login/?token=" + (token ? Http::EscapeURL(*token) : "");
        case OpenURL::MirbeckURL: {
            std::string url = host + "/" + language + "/garden/";
            // The child goes along only with a token: its "&" relies on the "?" that the token has
            // just added. A child without a token gives the plain garden address.
            if (token && !token->empty()) {
                url += "?token=" + Http::EscapeURL(*token);
                if (kidId && !kidId->empty()) url += "&kidId=" + Http::EscapeURL(*kidId);
            }
            return url;
        }
        case OpenURL::PrivacyPolicy: return host + "/embed/" + language + "/privacy-policy/";
    }
    // Reached only by a value outside the enum. OnClickButton opens nothing for an empty address.
    return "";
}

std::string AddressOf(OpenURL kind) {
    auto& account = AccountManager::Shared();
    // One lock spans the child, the language and the token, so that they are read together while
    // the address is built.
    std::lock_guard<std::recursive_mutex> lock(AccountManager::Mutex());
    std::optional<std::string> kidId;
    if (auto kid = account.CurrentKid()) kidId = kid->id;
    return AddressOf(kind, AccountManager::Language(), account.TokenAccount(), kidId);
}

std::string GuideAddress() { return std::string(kGuideHost) + "/pdf/Velloram_Guide.pdf"; }

// The whole text must match: one more slash or a query at the end makes it a different address.
// Pages on the server host, which may carry a token, are not in this list.
bool IsFixedAddress(const std::string& url) {
    for (const char* fixed : {AppSettings::facebookURL, AppSettings::twitterURL, AppSettings::uservoiceURL,
                              AppSettings::storeURL})
        if (url == fixed) return true;
    return url == GuideAddress();
}

bool NeedsNetwork(OpenURL kind) { return kind != OpenURL::MirbeckURL && kind != OpenURL::PrivacyPolicy; }

}  // namespace ParentLinks

void ParentsTabs::Describe(Describer<ParentsTabs>& d) {
    d.field("tabs", &ParentsTabs::tabs);
    d.field("buttons", &ParentsTabs::buttons);
    d.field("startTab", &ParentsTabs::startTab);
    d.message("ShowTab", &ParentsTabs::ShowTab);
    d.message("ShowTabNamed", &ParentsTabs::ShowTabNamed);
}

void ParentsTabs::Awake() {
    // The area follows the account's language: the account is read now,
    // whatever scene came before (or none).
    const std::string before = AccountManager::Language();
    AccountManager::Shared();
    relocalize_ = AccountManager::Language() != before;
}

void ParentsTabs::Start() {
    // The labels placed before this object took their text before the account was read.
    if (relocalize_)
        if (GameObject* root = transform()->root()->gameObject()) root->BroadcastMessage("UpdateLocalization");
    relocalize_ = false;
    // A tab chosen before Start wins over startTab: shown_ is -1 only as long as no valid tab was
    // shown.
    if (shown_ < 0) ShowTab(startTab);
}

// The first tab with that name is opened. An unknown name is logged and the current tab stays.
void ParentsTabs::ShowTabNamed(const std::string& name) {
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i] && tabs[i]->name() == name) {
            ShowTab(static_cast<int>(i));
            return;
        }
    Log::Warning("Parents :: no tab " + name);
}

// An index outside the list changes nothing: with three tabs, only 0 to 2 are accepted. Tabs and
// buttons are matched by position, and as each list is walked to its own end, their lengths may
// differ.
void ParentsTabs::ShowTab(int index) {
    if (index < 0 || index >= static_cast<int>(tabs.size())) return;
    shown_ = index;
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i]) tabs[i]->SetActive(static_cast<int>(i) == index);
    // The open tab's button is the bright one.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]) buttons[i]->color = static_cast<int>(i) == index ? Color::white() : Color(1, 1, 1, 0.55f);
    Log::Info("Parents :: tab " + std::to_string(index));
}

void ScriptManageContentAPropos::Describe(Describer<ScriptManageContentAPropos>& d) {
    d.field("textVersion", &ScriptManageContentAPropos::textVersion);
    d.field("buildLabel", &ScriptManageContentAPropos::buildLabel);
}

// The first label gets the environment's name, in spite of its "Version: " prefix; the version and
// the build number go to the second.
void ScriptManageContentAPropos::Start() {
    if (textVersion) textVersion->SetText("Version: " + AppSettings::EnvironmentName());
    if (buildLabel)
        buildLabel->SetText(std::string(AppSettings::version) + " (" + std::to_string(AppSettings::build) + ")");
}

void ScriptManageContentDashboard::Describe(Describer<ScriptManageContentDashboard>& d) {
    d.field("gameLogin", &ScriptManageContentDashboard::gameLogin);
    d.field("gameLogout", &ScriptManageContentDashboard::gameLogout);
    d.field("versionLabel", &ScriptManageContentDashboard::versionLabel);
    d.field("computerImage", &ScriptManageContentDashboard::computerImage);
    d.field("textDashLogout", &ScriptManageContentDashboard::textDashLogout);
}

void ScriptManageContentDashboard::Awake() {
    bool connected = AccountManager::Shared().IsConnected();
    // The names stand for the state, not for an action: gameLogin is what a connected account
    // sees, gameLogout what the others see. The state is read once, in Awake.
    if (gameLogin) gameLogin->SetActive(connected);
    if (gameLogout) gameLogout->SetActive(!connected);
    // Only the signed-out view is changed here; a connected account keeps the text and the picture
    // placed in the scene.
    if (!connected) {
        if (textDashLogout) textDashLogout->SetText(Localized("account.textDashboard2"));
        if (computerImage) computerImage->SetSpriteByName("screen_2");
    }
    LoadVersion();
}

void ScriptManageContentDashboard::LoadVersion() {
    if (!versionLabel) return;
    // versionLabel refers to an object, not to a label, so the label is looked up on it; without
    // one, nothing is written.
    if (auto* label = versionLabel->GetComponent<UILabel>())
        label->SetText(std::string(AppSettings::version) + " (" + std::to_string(AppSettings::build) + ")");
}

void ScriptManageContentParameters::Describe(Describer<ScriptManageContentParameters>& d) {
    d.field("soundParameter", &ScriptManageContentParameters::soundParameter);
}

void ScriptManageContentParameters::Awake() {
    const auto& p = AppSettings::parameters();
    // A missing "sound" entry counts as off and hides the sound setting.
    auto it = p.find("sound");
    if (soundParameter) soundParameter->SetActive(it != p.end() && it->second);
}

void ScriptActiveMusic::Describe(Describer<ScriptActiveMusic>& d) {
    d.field("uiCheck", &ScriptActiveMusic::uiCheck);
    d.message("OnActivate", &ScriptActiveMusic::OnActivate);
}

void ScriptActiveMusic::Start() {
    // With nothing stored yet, the music counts as on. For any value but 1 the toggle is left as
    // it was placed.
    int v = Prefs::GetInt("MenuMusic", 1);
    Log::Info("MenuMusic " + std::to_string(v));
    if (v == 1 && uiCheck) uiCheck->Set(true, false);
}

void ScriptActiveMusic::OnActivate(bool isChecked) {
    // This only stores the choice; the sound switch below also acts on the volume.
    Prefs::SetInt("MenuMusic", isChecked ? 1 : 0);
    Log::Info(std::string("On Activate ") + (isChecked ? "True" : "False"));
}

void ScriptActiveSound::Describe(Describer<ScriptActiveSound>& d) {
    d.field("uiCheck", &ScriptActiveSound::uiCheck);
    d.message("OnActivate", &ScriptActiveSound::OnActivate);
}

void ScriptActiveSound::Start() {
    if (uiCheck) uiCheck->Set(AccountManager::Shared().Sound(), false);
}

void ScriptActiveSound::OnActivate(bool isChecked) {
    auto& account = AccountManager::Shared();
    account.SetSound(isChecked);
    // The volume follows the value read back from the account, not isChecked, so what is heard
    // agrees with what the account holds.
    AudioListener::SetVolume(account.Sound() ? 1.0f : 0.0f);
}

void ScriptButtonOpenURL::Describe(Describer<ScriptButtonOpenURL>& d) {
    d.field("customURL", &ScriptButtonOpenURL::customURL);
    d.field("constantURL", &ScriptButtonOpenURL::constantURL);
    d.field("popUpUI", &ScriptButtonOpenURL::popUpUI);
    d.field("titleLabel", &ScriptButtonOpenURL::titleLabel);
    d.field("messageLabel", &ScriptButtonOpenURL::messageLabel);
    d.field("modeEmbed", &ScriptButtonOpenURL::modeEmbed);
    d.message("OnClick", &ScriptButtonOpenURL::OnClick);
    d.message("OnClickButton", &ScriptButtonOpenURL::OnClickButton);
}

void ScriptButtonOpenURL::OnClickButton() {
    // The test goes by constantURL even when customURL is set. A button with a custom address and
    // the default kind therefore shows the popup when offline.
    if (DeviceInfo::internetReachability() == NetworkReachability::NotReachable &&
        ParentLinks::NeedsNetwork(constantURL)) {
        if (titleLabel) titleLabel->SetText(Localized("general.error"));
        if (messageLabel) messageLabel->SetText(Localized("error.internetRequiredMessage"));
        if (popUpUI) popUpUI->SetActive(true);
        return;
    }
    std::string url;
    // A custom address takes precedence over constantURL. When it is refused there is no falling
    // back to constantURL: nothing opens, and the log does not repeat the address.
    if (!customURL.empty()) {
        if (!ParentLinks::IsFixedAddress(customURL)) {
            Log::Error("ScriptButtonOpenURL :: an address outside the build's list is not opened");
            return;
        }
        url = customURL;
    } else {
        url = ParentLinks::AddressOf(constantURL);
    }
    if (!url.empty()) Application::OpenURL(url);
}

void OpenPDFUrl::Describe(Describer<OpenPDFUrl>& d) {
    d.message("OpenUrl", &OpenPDFUrl::OpenUrl);
    // Two message names lead to the same method, so a plain click works as well as an explicit
    // "OpenUrl".
    d.message("OnClick", &OpenPDFUrl::OpenUrl);
}

void OpenPDFUrl::OpenUrl() { Application::OpenURL(ParentLinks::GuideAddress()); }
