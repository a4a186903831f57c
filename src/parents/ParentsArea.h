#pragma once
// The parents' area ("SceneParents"): its tabs, the music and sound
// switches, and the buttons that open the family's web pages. Every address
// comes from the build's fixed list below, never from data read at run time.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/DataCodecs.h"

namespace vl {
class UILabel;
class UIToggle;
class SpriteRenderer;
class UISprite;
}  // namespace vl

enum class OpenURL { FacebookURL = 0, TwitterURL = 1, UservoiceURL = 2, DashboardURL = 3, MirbeckURL = 4, StoreURL = 5, PrivacyPolicy = 6 };

VL_ENUM_NAMES(OpenURL, {"FacebookURL", OpenURL::FacebookURL}, {"TwitterURL", OpenURL::TwitterURL},
              {"UservoiceURL", OpenURL::UservoiceURL}, {"DashboardURL", OpenURL::DashboardURL},
              {"MirbeckURL", OpenURL::MirbeckURL}, {"StoreURL", OpenURL::StoreURL},
              {"PrivacyPolicy", OpenURL::PrivacyPolicy})

namespace ParentLinks {
// The address of a kind for the signed-in account (token and current child), as the browser gets it.
std::string AddressOf(OpenURL kind);
// The same, from given values (tests; the token and child id are URL-escaped).
std::string AddressOf(OpenURL kind, const std::string& language, const std::optional<std::string>& token,
                      const std::optional<std::string>& kidId);
// The parents' guide, on the asset host.
std::string GuideAddress();
// Whether `url` is one of the fixed addresses (the web pages that need the token aside).
bool IsFixedAddress(const std::string& url);
// Offline, every page but the web garden and the privacy policy shows the popup.
bool NeedsNetwork(OpenURL kind);
}  // namespace ParentLinks

// Shows one tab of the area at a time and marks its button.
class ParentsTabs : public vl::Component {
public:
    static void Describe(vl::Describer<ParentsTabs>& d);
    std::vector<vl::Ref<vl::GameObject>> tabs;
    std::vector<vl::Ref<vl::UISprite>> buttons;
    int startTab = 0;
    void Awake() override;
    void Start() override;
    void ShowTab(int index);
    // The tab whose object has that name: a button elsewhere in the area
    // stays right however the bar's order changes.
    void ShowTabNamed(const std::string& name);
    int shown() const { return shown_; }

private:
    int shown_ = -1;
    bool relocalize_ = false;
};

class ScriptManageContentTab : public vl::Component {};

class ScriptManageContentAPropos : public ScriptManageContentTab {
public:
    static void Describe(vl::Describer<ScriptManageContentAPropos>& d);
    vl::Ref<vl::UILabel> textVersion;
    vl::Ref<vl::UILabel> buildLabel;
    void Start() override;
};

class ScriptManageContentDashboard : public ScriptManageContentTab {
public:
    static void Describe(vl::Describer<ScriptManageContentDashboard>& d);
    vl::Ref<vl::GameObject> gameLogin;
    vl::Ref<vl::GameObject> gameLogout;
    vl::Ref<vl::GameObject> versionLabel;
    vl::Ref<vl::SpriteRenderer> computerImage;
    vl::Ref<vl::UILabel> textDashLogout;
    void Awake() override;
    void LoadVersion();
};

class ScriptManageContentParameters : public ScriptManageContentTab {
public:
    static void Describe(vl::Describer<ScriptManageContentParameters>& d);
    vl::Ref<vl::GameObject> soundParameter;
    void Awake() override;
};

class ScriptActiveMusic : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptActiveMusic>& d);
    vl::Ref<vl::UIToggle> uiCheck;
    void Start() override;
    void OnActivate(bool isChecked);
};

class ScriptActiveSound : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptActiveSound>& d);
    vl::Ref<vl::UIToggle> uiCheck;
    void Start() override;
    void OnActivate(bool isChecked);
};

class ScriptButtonOpenURL : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptButtonOpenURL>& d);
    // Honoured only when it is one of the build's fixed addresses.
    std::string customURL;
    OpenURL constantURL = OpenURL::FacebookURL;
    vl::Ref<vl::GameObject> popUpUI;
    vl::Ref<vl::UILabel> titleLabel;
    vl::Ref<vl::UILabel> messageLabel;
    bool modeEmbed = false;
    void OnClick() { OnClickButton(); }
    void OnClickButton();
};

class OpenPDFUrl : public vl::Component {
public:
    static void Describe(vl::Describer<OpenPDFUrl>& d);
    void OpenUrl();
};
