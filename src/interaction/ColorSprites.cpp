/*
 * Copies `color` to the listed sprites once, in Start; empty entries are skipped.
 */
#include "interaction/ColorSprites.h"

using namespace vl;

void ColorSprites::Describe(Describer<ColorSprites>& d) {
    d.field("Color", &ColorSprites::color);
    d.field("Sprites", &ColorSprites::Sprites);
}
VL_COMPONENT(ColorSprites)

void ColorSprites::Start() {
    for (auto& s : Sprites)
        if (s) s->color = color;
}
