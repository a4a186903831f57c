#pragma once
// Lays styled runs out in lines (wrapping at spaces when a width is given,
// breaking at "\n") and draws them into a picture through SDL2_ttf.
// Sizes are pixels of the picture; callers scale it to world units or to
// the widget layer.
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DataCodecs.h"
#include "platform/ui/Font.h"
#include "platform/ui/RichText.h"

namespace vl {

class Texture;

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

}  // namespace vl

// Beside the enum, so every reader of an alignment field (labels and text
// meshes alike) sees the same names.
VL_ENUM_NAMES(vl::TextAlignment, {"Left", vl::TextAlignment::Left}, {"Center", vl::TextAlignment::Center},
              {"Centre", vl::TextAlignment::Center}, {"Right", vl::TextAlignment::Right})

namespace vl {

struct TextStyle {
    std::shared_ptr<Font> font;
    int pixelSize = 32;
    // 0: no wrapping.
    float maxWidth = 0;
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 1.f;
    // Colour of runs without a colour tag (its alpha is applied when drawing, not here).
    Color color = Color::white();
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.35f};
    int shadowOffset = 2;
};

struct TextLinkArea {
    int link = -1;
    Rect rect;  // pixels, top-left origin
};

struct TextLayoutResult {
    float width = 0;
    float height = 0;
    int lines = 0;
    float lineHeight = 0;
    std::vector<TextLinkArea> linkAreas;
    std::shared_ptr<Texture> texture;
    // Offset of the text's top-left corner inside the picture (shadow room).
    Vector2 pictureOffset;
};

class TextLayout {
public:
    // The largest pixel size at which a text measured `width` × `height` at `size` still fits a picture.
    static int MaxPixelSize(float width, float height, int size);
    static TextLayoutResult Build(const RichText& text, const TextStyle& style, bool draw);
};

}  // namespace vl
