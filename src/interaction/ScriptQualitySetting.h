#pragma once
// Named by scene data; the build has one quality level, so it does nothing.
#include "platform/core/Component.h"

class ScriptQualitySetting : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptQualitySetting>&) {}
};
