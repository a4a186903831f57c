/*
 * Takes the key from the first entry of a drop-down list and, on a refresh, writes the translated
 * text back into that entry, leaving the others alone.
 */
#include "services/LocalizedOptions.h"

#include "services/LocalizationManager.h"

using namespace vl;

void LocalizedOptions::Describe(Describer<LocalizedOptions>& d) {
    d.base<LocalizedString>();
    d.field("label", &LocalizedOptions::label);
    d.field("fontLocalizationKey", &LocalizedOptions::fontLocalizationKey);
}
VL_COMPONENT(LocalizedOptions)

void LocalizedOptions::OnEnable() {
    if (!label) label = GetComponent<UIPopupList>();
    if (label && !label->items.empty()) key = label->items.front();
    UpdateFont();
}

void LocalizedOptions::UpdateFont() {
    if (!label || fontLocalizationKey.empty()) return;
    // A null font leaves the list with the one it has.
    if (auto font = LocalizationManager::GetLocalizedFont(fontLocalizationKey, LanguageValue())) label->font = font;
}

std::string LocalizedOptions::UpdateLocalization() {
    UpdateFont();
    if (!label) {
        WarnNoDisplay();
        return "";
    }
    std::string text = LocalizedString::UpdateLocalization();
    // front() on an empty list is undefined, so the text is then added as the first entry.
    if (label->items.empty()) label->items.push_back(text);
    else label->items.front() = text;
    return text;
}
