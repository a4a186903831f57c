#pragma once
// A widget text in a widget font. Colour tags in the widget style
// ([00ff00]…[-], [b], [i], [u]) and links ([url=id]…[/url]) are understood;
// `syntax: "angle"` reads the text-mesh style (<color=…>, <b>, <u>,
// <link="…">) instead. With `overflow` ResizeFreely the widget takes the
// text's size; otherwise the text wraps at the widget's width (and
// ShrinkContent makes it smaller until it fits the height).
#include <memory>
#include <string>

#include "platform/render/DataCodecs.h"
#include "platform/ui/Font.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIWidget.h"

namespace vl {

class Camera;

enum class UILabelOverflow { ResizeFreely = 0, ShrinkContent, ClampContent, ResizeHeight };
enum class UILabelEffect { None = 0, Shadow };

}  // namespace vl

VL_ENUM_NAMES(vl::UILabelOverflow, {"ResizeFreely", vl::UILabelOverflow::ResizeFreely},
              {"ShrinkContent", vl::UILabelOverflow::ShrinkContent}, {"ClampContent", vl::UILabelOverflow::ClampContent},
              {"ResizeHeight", vl::UILabelOverflow::ResizeHeight})
VL_ENUM_NAMES(vl::UILabelEffect, {"none", vl::UILabelEffect::None}, {"shadow", vl::UILabelEffect::Shadow})
VL_ENUM_NAMES(vl::RichTextSyntax, {"none", vl::RichTextSyntax::None}, {"angle", vl::RichTextSyntax::Angle},
              {"bracket", vl::RichTextSyntax::Bracket})

namespace vl {

class UILabel : public UIWidget {
public:
    static void Describe(Describer<UILabel>& d);
    UILabel();

    std::string text;
    std::shared_ptr<Font> font;
    // Virtual pixels; 0: the font's own size.
    int fontSize = 0;
    TextAlignment alignment = TextAlignment::Center;
    UILabelOverflow overflow = UILabelOverflow::ResizeFreely;
    RichTextSyntax syntax = RichTextSyntax::Bracket;
    UILabelEffect effect = UILabelEffect::None;
    Color effectColor{0, 0, 0, 0.35f};
    float spacingY = 1.f;

    void SetText(const std::string& t) { text = t; UpdateLayout(); }
    // The size of the printed text in virtual pixels.
    Vector2 printedSize();
    // The text size actually used (smaller when shrunk).
    int finalFontSize();
    int lineCount();
    // Lines of the picture last drawn at the screen's size: the same as lineCount().
    int drawnLineCount() const { return drawn_.lines; }
    // The link under a screen point, through `cam` for labels placed in the world
    // (null: the main camera); -1 when none.
    int FindLinkAt(const Vector2& screen, Camera* cam = nullptr);
    // The link's id ([url=id] or <link="id">) under a screen point; empty when none.
    std::string GetUrlAtPosition(const Vector2& screen);
    const std::vector<std::string>& links();

    // Recomputes the text's layout now (done every frame as well).
    void UpdateLayout();
    void LateUpdate() override;
    bool HasFrameWork() const override { return false; }

protected:
    void DrawWidget(RenderContext& ctx, const Matrix4x4& m, const Color& c) override;

private:
    TextStyle Style(int px, float wrap) const;
    // The text box inside the widget rectangle, in local pixels.
    Rect TextBox() const;
    std::string layoutKey_;
    TextLayoutResult layout_;
    RichText parsed_;
    int usedSize_ = 0;
    std::string drawnKey_;
    TextLayoutResult drawn_;
};

}  // namespace vl
