#pragma once
// Draws a picture at its object: a sprite (a texture, or a frame of a sheet
// by name), an emoji glyph at a size, or a simple shape (rectangle, rounded
// rectangle, circle, vertical gradient). Colour and alpha multiply it; a
// renderer that is off, or whose alpha is 0, draws nothing.
#include <memory>
#include <string>

#include "platform/render/DataCodecs.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"

namespace vl {

enum class SpriteShape { None = 0, Rectangle, RoundedRectangle, Circle, Gradient };
enum class SpriteDrawMode { Simple = 0, Sliced };

}  // namespace vl

VL_ENUM_NAMES(vl::SpriteShape, {"none", vl::SpriteShape::None}, {"rectangle", vl::SpriteShape::Rectangle},
              {"rect", vl::SpriteShape::Rectangle}, {"roundedRectangle", vl::SpriteShape::RoundedRectangle},
              {"roundedRect", vl::SpriteShape::RoundedRectangle}, {"circle", vl::SpriteShape::Circle},
              {"gradient", vl::SpriteShape::Gradient})
VL_ENUM_NAMES(vl::SpriteDrawMode, {"simple", vl::SpriteDrawMode::Simple}, {"sliced", vl::SpriteDrawMode::Sliced})

namespace vl {

class SpriteRenderer : public Renderer {
public:
    static void Describe(Describer<SpriteRenderer>& d);

    Color color = Color::white();
    // Top colour of a gradient (`color` is the bottom).
    Color gradientColor{1, 1, 1, 1};
    SpriteShape shape = SpriteShape::None;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // World size of shapes, emoji (height) and stretched or sliced sprites; zero keeps a sprite's own size.
    Vector2 size{0, 0};
    float cornerRadius = 0.25f;
    // An emoji drawn `size.y` high (1 unit when no size is given).
    std::string emoji;
    bool flipX = false;
    bool flipY = false;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); spriteName_ = sprite_ ? sprite_->name() : ""; }
    // A frame of the renderer's sheet by name; false (sprite unchanged) when the sheet has none.
    bool SetSpriteByName(const std::string& name);
    const std::string& spriteName() const { return spriteName_; }
    const std::shared_ptr<SpriteAtlas>& atlas() const { return atlas_; }
    void SetAtlas(std::shared_ptr<SpriteAtlas> a) { atlas_ = std::move(a); }
    void SetEmoji(const std::string& glyph) { emoji = glyph; }

    // The drawn rectangle in local units.
    Rect LocalRect() const;
    Bounds bounds() const override;
    void Draw(RenderContext& ctx) override;
    void Awake() override;

private:
    std::shared_ptr<Sprite> DrawnSprite() const;
    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<SpriteAtlas> atlas_;
    std::shared_ptr<Texture> texture_;
    std::string spriteName_;
};

}  // namespace vl
