#pragma once
// The legal text of the parents' area: its "{x}…{/x}" spans become coloured,
// bold, underlined links; a tap on the first opens the privacy policy, on any
// other the terms of use, both in the language in use.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vl {
class Camera;
class UILabel;
}  // namespace vl

class PrivacyPolicyAndTermsOfUseLink : public vl::Component {
public:
    static void Describe(vl::Describer<PrivacyPolicyAndTermsOfUseLink>& d);
    vl::Ref<vl::Camera> testCam;
    vl::Color linkColor{0.25f, 0.45f, 0.8f, 1};
    // The text's key: the label's own text when the scene leaves it empty.
    std::string key;

    // The markup replaced (the link colour as RRGGBB, no alpha).
    static std::string MarkLinks(const std::string& text, const vl::Color& color);
    static std::string PageAddress(bool privacy);

    void Awake() override;
    void OnEnable() override;
    void UpdateLocalization() { Apply(); }
    void OnClick();
    // The link under a screen point opens its page; true when one was opened.
    bool ClickAt(const vl::Vector2& screen);
    void OpenPrivacyPolicy();
    void OpenTermsOfUse();

private:
    void Apply();
    vl::Ref<vl::UILabel> text_;
};
