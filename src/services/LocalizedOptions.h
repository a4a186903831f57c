#pragma once
// Localises the first option of a widget drop-down list.
#include "platform/ui/UIPopupList.h"
#include "services/LocalizedString.h"

class LocalizedOptions : public LocalizedString {
public:
    static void Describe(vl::Describer<LocalizedOptions>& d);

    vl::Ref<vl::UIPopupList> label;
    std::string fontLocalizationKey;

    // Takes the key from the first option; the text itself waits for the next refresh.
    void OnEnable() override;
    void UpdateFont();
    std::string UpdateLocalization() override;
};
