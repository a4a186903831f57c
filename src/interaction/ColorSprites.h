#pragma once
// Tints a list of sprites with one colour when it starts.
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/SpriteRenderer.h"

class ColorSprites : public vl::Component {
public:
    static void Describe(vl::Describer<ColorSprites>& d);

    vl::Color color = vl::Color::white();
    std::vector<vl::Ref<vl::SpriteRenderer>> Sprites;

    void Start() override;
};
