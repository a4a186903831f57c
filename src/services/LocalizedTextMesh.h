#pragma once
// Localises a text mesh of the scene. It has no "TranslateUpdate".
#include "platform/render/TextMesh.h"
#include "services/LocalizedDisplay.h"

class LocalizedTextMesh : public LocalizedDisplay<vl::TextMesh> {
public:
    static void Describe(vl::Describer<LocalizedTextMesh>& d);
};
