/*
 * Puts the translated text into a widget label together with the font its role has in that
 * language. Awake takes the label's text as the key, and a later refresh settles font and scale
 * first, then the text. The scale step relies on initLanguage, which holds the language the
 * present scale was made for.
 */
#include "services/LocalizedLabel.h"

#include "learner/AccountManager.h"
#include "platform/core/Transform.h"
#include "services/LocalizationManager.h"

using namespace vl;

void LocalizedLabel::Describe(Describer<LocalizedLabel>& d) {
    d.base<LocalizedString>();
    d.field("label", &LocalizedLabel::label);
    d.field("fontLocalizationKey", &LocalizedLabel::fontLocalizationKey);
    d.message("TranslateUpdate", &LocalizedLabel::TranslateUpdate);
}
VL_COMPONENT(LocalizedLabel)

void LocalizedLabel::Awake() {
    initLanguage = "en";
    Translate();
}

void LocalizedLabel::Translate() {
    if (!label) label = GetComponent<UILabel>();
    if (label) key = label->text;
    UpdateFont();
}

static bool Wide(const std::string& code) { return code == "hi" || code == "th"; }

void LocalizedLabel::UpdateFont() {
    SystemLanguage lang = LanguageValue();
    targetLanguage = AccountManager::Language();
    if (!label || fontLocalizationKey.empty()) return;
    auto font = LocalizationManager::GetLocalizedFont(fontLocalizationKey, lang);
    // Leaving before the scale step keeps initLanguage as it was, so a later call that finds a
    // font still makes the change.
    if (!font) return;
    label->font = font;
    Transform* t = label->transform();
    Vector3 s = t->localScale();
    // Only a crossing between the two groups rescales: from en to hi 1 becomes 1.5, from hi to th
    // it stays, and back to en 1.5 / 1.5 gives 1.
    if (Wide(initLanguage) && !Wide(targetLanguage)) t->SetLocalScale({s.x / 1.5f, s.y / 1.5f, 1.f});
    else if (!Wide(initLanguage) && Wide(targetLanguage)) t->SetLocalScale({s.x * 1.5f, s.y * 1.5f, 1.f});
    initLanguage = targetLanguage;
}

std::string LocalizedLabel::UpdateLocalization() {
    UpdateFont();
    if (!label) {
        WarnNoDisplay();
        return "";
    }
    std::string text = LocalizedString::UpdateLocalization();
    label->SetText(text);
    return text;
}

void LocalizedLabel::TranslateUpdate() {
    Translate();
    UpdateLocalization();
}
