#pragma once
// The scene light: its colour times its intensity tints everything the
// world cameras draw (widgets are not lit). The first enabled light counts.
#include "platform/core/Component.h"

namespace vl {

class Light : public Component {
public:
    static void Describe(Describer<Light>& d);
    Color color = Color::white();
    float intensity = 1.f;

    // White when the loaded scenes have no enabled light.
    static Color SceneTint();
};

}  // namespace vl
