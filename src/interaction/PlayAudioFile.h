#pragma once
// Named by scene data; nothing plays through it.
#include "platform/core/Component.h"

class PlayAudioFile : public vl::Component {
public:
    static void Describe(vl::Describer<PlayAudioFile>&) {}
};
