#pragma once
// Localises a rich-text mesh (colour tags kept in the text).
#include "platform/render/TextMesh.h"
#include "services/LocalizedDisplay.h"

class LocalizedRichText : public LocalizedDisplay<vl::TextMesh> {
public:
    static void Describe(vl::Describer<LocalizedRichText>& d);
    // Carried for the scene data; the mesh keeps its font.
    std::string fontLocalizationKey;
};
