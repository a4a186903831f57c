/*
 * Registers the plain-text localiser; its label field is listed here because LocalizedDisplay,
 * which declares it, has no Describe.
 */
#include "services/LocalizedText.h"

using namespace vl;

void LocalizedText::Describe(Describer<LocalizedText>& d) {
    d.base<LocalizedString>();
    d.field("label", &LocalizedText::label);
    d.field("fontLocalizationKey", &LocalizedText::fontLocalizationKey);
    d.message("TranslateUpdate", &LocalizedText::TranslateUpdate);
}
VL_COMPONENT(LocalizedText)
