#pragma once
// Localises a plain interface text (a widget label without a text role).
#include "platform/ui/UILabel.h"
#include "services/LocalizedDisplay.h"

class LocalizedText : public LocalizedDisplay<vl::UILabel> {
public:
    static void Describe(vl::Describer<LocalizedText>& d);
    // Carried for the scene data; plain texts keep their font.
    std::string fontLocalizationKey;
};
