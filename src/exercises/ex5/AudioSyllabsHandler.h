#pragma once
// Beside a syllable label of exercise 5: the name of the clip that says the
// syllable, which is not the shown text.
#include <string>

#include "platform/core/Component.h"

class AudioSyllabsHandler : public vl::Component {
public:
    static void Describe(vl::Describer<AudioSyllabsHandler>& d);
    std::string syllabs;
};
