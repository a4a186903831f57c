/*
 * Turns a localized text into one with tappable links and opens the page that belongs to the
 * tapped one. Awake finds the label and settles the key, and Apply does nothing without both.
 * OnEnable and UpdateLocalization go through Apply, which translates the key, marks the links and
 * sets the label. A tap runs from OnClick through ClickAt, which picks the page by the link's
 * place in the text; the address is built at that moment, so it follows the current language.
 */
#include "parents/PrivacyPolicyAndTermsOfUseLink.h"

#include "learner/AccountManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/UILabel.h"
#include "services/AppSettings.h"
#include "services/LocalizationManager.h"

using namespace vl;

VL_COMPONENT(PrivacyPolicyAndTermsOfUseLink)

void PrivacyPolicyAndTermsOfUseLink::Describe(Describer<PrivacyPolicyAndTermsOfUseLink>& d) {
    d.field("testCam", &PrivacyPolicyAndTermsOfUseLink::testCam);
    d.field("linkColor", &PrivacyPolicyAndTermsOfUseLink::linkColor);
    d.field("key", &PrivacyPolicyAndTermsOfUseLink::key);
    d.message("OnClick", &PrivacyPolicyAndTermsOfUseLink::OnClick);
    d.message("UpdateLocalization", &PrivacyPolicyAndTermsOfUseLink::UpdateLocalization);
    d.message("OpenPrivacyPolicy", &PrivacyPolicyAndTermsOfUseLink::OpenPrivacyPolicy);
    d.message("OpenTermsOfUse", &PrivacyPolicyAndTermsOfUseLink::OpenTermsOfUse);
}

std::string PrivacyPolicyAndTermsOfUseLink::MarkLinks(const std::string& text, const Color& color) {
    // Both links carry the same id, so only their order in the text tells them apart in ClickAt.
    const std::string open = "<color=#" + color.ToHexRGB() + "><link=\"legal\"><b><u>";
    const std::string close = "</u></b></link></color>";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // Near the end of the text compare looks at just the characters left, so a cut-off "{x"
        // matches nothing and is copied as it stands.
        if (text.compare(i, 3, "{x}") == 0) {
            out += open;
            i += 3;
        } else if (text.compare(i, 4, "{/x}") == 0) {
            out += close;
            i += 4;
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::string PrivacyPolicyAndTermsOfUseLink::PageAddress(bool privacy) {
    // This build's environment is the production one, whose host serves the legal pages.
    return AppSettings::serverHost() + "/embed/" + AccountManager::Language() + (privacy ? "/privacy-policy" : "/terms");
}

void PrivacyPolicyAndTermsOfUseLink::Awake() {
    text_ = GetComponent<UILabel>();
    // Must be read before the first Apply, which overwrites the label's text with the translated
    // markup.
    if (text_ && key.empty()) key = text_->text;
}

void PrivacyPolicyAndTermsOfUseLink::OnEnable() { Apply(); }

// Always from the key, so that enabling the text again leaves it as it is.
void PrivacyPolicyAndTermsOfUseLink::Apply() {
    if (!text_ || key.empty()) return;
    std::string marked = MarkLinks(LocalizationManager::Shared().GetLocalizableString(key), linkColor);
    Log::Info(marked);
    text_->SetText(marked);
}

void PrivacyPolicyAndTermsOfUseLink::OnClick() {
    Log::Info("Cliiiicked");
    Vector3 p = Input::mousePosition();
    ClickAt({p.x, p.y});
}

bool PrivacyPolicyAndTermsOfUseLink::ClickAt(const Vector2& screen) {
    if (!text_) return false;
    int index = text_->FindLinkAt(screen, testCam ? testCam.get() : nullptr);
    Log::Info("link " + std::to_string(index));
    if (index < 0) return false;
    // Links count from 0 in text order, so each translation must keep the privacy policy as its
    // first marked span.
    if (index == 0)
        OpenPrivacyPolicy();
    else
        OpenTermsOfUse();
    return true;
}

void PrivacyPolicyAndTermsOfUseLink::OpenPrivacyPolicy() {
    Log::Info(AccountManager::Language());
    Application::OpenURL(PageAddress(true));
}

void PrivacyPolicyAndTermsOfUseLink::OpenTermsOfUse() { Application::OpenURL(PageAddress(false)); }
