/*
 * Registers the rich-text localiser's fields and messages; taking the key and showing the text are
 * inherited from the LocalizedDisplay template.
 */
#include "services/LocalizedRichText.h"

using namespace vl;

void LocalizedRichText::Describe(Describer<LocalizedRichText>& d) {
    d.base<LocalizedString>();
    d.field("label", &LocalizedRichText::label);
    d.field("fontLocalizationKey", &LocalizedRichText::fontLocalizationKey);
    d.message("TranslateUpdate", &LocalizedRichText::TranslateUpdate);
}
VL_COMPONENT(LocalizedRichText)
