#pragma once
// A sheet of named sprites: "Sprites/AtlasMoleGame" is the picture
// Sprites/AtlasMoleGame.png with Sprites/AtlasMoleGame.json beside it:
//   {"atlas": {"pixelsPerUnit": 100, "frames": {"name": [x, y, w, h], ...}}}
// (rectangles in pixels from the top-left corner, as picture tools give
// them; a frame may also be {"rect": [...], "pivot": [px, py], "border": [l, b, r, t]}).
// An optional "texture" names another picture key.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"

namespace vl {

class SpriteAtlas : public Asset {
public:
    static const std::initializer_list<const char*>& Extensions();
    static std::shared_ptr<SpriteAtlas> LoadFile(const std::string& path);
    static std::shared_ptr<SpriteAtlas> FromSprites(std::vector<std::shared_ptr<Sprite>> sprites);

    // Null when the sheet has no frame of that name.
    std::shared_ptr<Sprite> GetSprite(const std::string& name) const;
    // Every sprite in the sheet's own order, each with its name.
    const std::vector<std::shared_ptr<Sprite>>& sprites() const { return sprites_; }

private:
    std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace vl
