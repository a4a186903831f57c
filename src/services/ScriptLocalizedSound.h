#pragma once
// Re-finds the clip of the audio source beside it by name, so that a
// parent's recording or an open content pack's clip takes its place.
#include "platform/core/Component.h"

class ScriptLocalizedSound : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptLocalizedSound>& d);
    void Awake() override { UpdateLocalization(); }
    void UpdateLocalization();
};

// A picture localiser that has nothing to change in this build.
class ScriptLocalizedSprite : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptLocalizedSprite>& d);
    void UpdateLocalization() {}
};
