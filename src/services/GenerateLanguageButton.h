#pragma once
// On the grid of language check boxes: removes the boxes of languages the
// build does not offer, lets the grid arrange the rest and centres them.
#include "platform/core/Component.h"

class GenerateLanguageButton : public vl::Component {
public:
    static void Describe(vl::Describer<GenerateLanguageButton>&) {}
    void Start() override;
};
