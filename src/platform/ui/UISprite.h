#pragma once
// A widget picture: a frame of a sheet by name, a sprite, or, with
// neither, a friendly shape (a rounded rectangle by default, or a circle)
// in the widget's colour. Sliced sprites keep their borders; filled ones
// show `fillAmount` of themselves, horizontally, vertically or around
// their centre.
#include <memory>
#include <string>

#include "platform/render/DataCodecs.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/UIWidget.h"

namespace vl {

enum class UISpriteType { Simple = 0, Sliced, Filled };
enum class UIFillDirection { Horizontal = 0, Vertical, Radial360 };
enum class UIShape { RoundedRectangle = 0, Rectangle, Circle };

}  // namespace vl

VL_ENUM_NAMES(vl::UISpriteType, {"simple", vl::UISpriteType::Simple}, {"sliced", vl::UISpriteType::Sliced},
              {"filled", vl::UISpriteType::Filled})
VL_ENUM_NAMES(vl::UIFillDirection, {"horizontal", vl::UIFillDirection::Horizontal}, {"vertical", vl::UIFillDirection::Vertical},
              {"radial360", vl::UIFillDirection::Radial360})
VL_ENUM_NAMES(vl::UIShape, {"roundedRectangle", vl::UIShape::RoundedRectangle}, {"roundedRect", vl::UIShape::RoundedRectangle},
              {"rectangle", vl::UIShape::Rectangle}, {"circle", vl::UIShape::Circle})

namespace vl {

class UISprite : public UIWidget {
public:
    static void Describe(Describer<UISprite>& d);

    UISpriteType type = UISpriteType::Simple;
    UIFillDirection fillDirection = UIFillDirection::Horizontal;
    float fillAmount = 1.f;
    bool invert = false;
    UIShape shape = UIShape::RoundedRectangle;
    // Shapes only: corner radius in virtual pixels, and an optional top colour.
    float cornerRadius = 24.f;
    bool gradient = false;
    Color gradientColor = Color::white();

    const std::string& spriteName() const { return spriteName_; }
    // A frame of the widget's sheet; false (nothing changes) when the sheet has none.
    bool SetSpriteName(const std::string& name);
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); spriteName_ = sprite_ ? sprite_->name() : ""; }
    const std::shared_ptr<SpriteAtlas>& atlas() const { return atlas_; }
    void SetAtlas(std::shared_ptr<SpriteAtlas> a) { atlas_ = std::move(a); }
    // Sets the widget's size to the sprite's own.
    void MakePixelPerfect();

    void Awake() override;

protected:
    void DrawWidget(RenderContext& ctx, const Matrix4x4& m, const Color& c) override;

private:
    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<SpriteAtlas> atlas_;
    std::string spriteName_;
};

}  // namespace vl
