#pragma once
// A rectangle of a texture with a pivot and a scale: pixels per world unit.
// "Sprites/Maj/X" loads the whole picture file as one sprite; sheets of
// named frames are SpriteAtlas assets. A ".sprite" file describes a sprite
// drawn from an emoji glyph instead of a picture: {"emoji": "🎤"}.
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"
#include "platform/scene/Asset.h"

namespace vl {

class Sprite : public Asset {
public:
    static const std::initializer_list<const char*>& Extensions();
    static std::shared_ptr<Sprite> LoadFile(const std::string& path);
    // `rect` in texture pixels from the bottom-left corner; `pivot` 0..1 of the rect.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                          const Vector2& pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f,
                                          const Vector4& border = {});

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    const Vector2& pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Nine-slice border in pixels (left, bottom, right, top).
    const Vector4& border() const { return border_; }
    // The size in world units.
    Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    // The rect in 0..1 texture units.
    Rect uv() const;

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.f;
    Vector4 border_{};
};

}  // namespace vl
