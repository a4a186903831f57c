#pragma once
// Pictures of emoji glyphs (Noto Color Emoji), drawn once at the font's own
// bitmap size and kept: characters and word pictures are emoji sprites.
#include <memory>
#include <string>

#include "platform/render/Sprite.h"

namespace vl {

class EmojiCache {
public:
    // A sprite one world unit high; null when the text has no glyph in the font.
    static std::shared_ptr<Sprite> Get(const std::string& glyph);
    static void Clear();
};

}  // namespace vl
