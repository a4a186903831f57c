#pragma once
// Localises a widget label: the label's scene text is its key; the label
// takes the font of its text role and is enlarged by 1.5 for Hindi and Thai.
#include "platform/ui/UILabel.h"
#include "services/LocalizedString.h"

class LocalizedLabel : public LocalizedString {
public:
    static void Describe(vl::Describer<LocalizedLabel>& d);

    vl::Ref<vl::UILabel> label;
    std::string fontLocalizationKey;
    std::string initLanguage = "en";
    std::string targetLanguage;

    void Awake() override;
    void Translate();
    void UpdateFont();
    std::string UpdateLocalization() override;
    void TranslateUpdate();
};
