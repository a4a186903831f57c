/*
 * Lays text out in virtual pixels and draws it from a picture made at screen size. UpdateLayout
 * fills parsed_, layout_ and usedSize_, and DrawWidget builds drawn_ from them; each step is
 * skipped while its key string is unchanged. The size, line and link queries call UpdateLayout
 * first, so they answer for the current fields even in the middle of a frame. Anything new that
 * alters the layout must also go into the layout key.
 */
#include "platform/ui/UILabel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Texture.h"

namespace vl {

VL_COMPONENT(UILabel)

void UILabel::Describe(Describer<UILabel>& d) {
    d.base<UIWidget>();
    d.field("text", &UILabel::text);
    d.field("font", &UILabel::font);
    d.field("fontSize", &UILabel::fontSize);
    d.field("alignment", &UILabel::alignment);
    d.field("overflow", &UILabel::overflow);
    d.field("syntax", &UILabel::syntax);
    d.field("effect", &UILabel::effect);
    d.field("effectColor", &UILabel::effectColor);
    d.field("spacingY", &UILabel::spacingY);
}

UILabel::UILabel() { color = Color::black(); }

TextStyle UILabel::Style(int px, float wrap) const {
    TextStyle st;
    st.font = font;
    st.pixelSize = px;
    st.maxWidth = wrap;
    st.alignment = alignment;
    st.lineSpacing = spacingY;
    // Alpha is fixed at 1 because DrawWidget applies the widget's alpha as a tint; a fading label
    // can then keep its picture.
    st.color = {color.r, color.g, color.b, 1};
    return st;
}

void UILabel::UpdateLayout() {
    int base = fontSize > 0 ? fontSize : (font ? font->size() : Font::Default()->size());
    char head[160];
    // Width and height enter the key only in the modes where they are input. ResizeFreely writes
    // the width itself, and height matters to the layout only when shrinking.
    std::snprintf(head, sizeof head, "%p|%d|%d|%d|%d|%.2f|%.1f|%.1f|", static_cast<const void*>(font.get()), base,
                  static_cast<int>(alignment), static_cast<int>(overflow), static_cast<int>(syntax), spacingY,
                  overflow == UILabelOverflow::ResizeFreely ? 0.f : width,
                  overflow == UILabelOverflow::ShrinkContent ? height : 0.f);
    std::string key = head + text;
    if (key == layoutKey_) return;
    layoutKey_ = key;
    float wrap = overflow == UILabelOverflow::ResizeFreely ? 0.f : width;
    int px = base;
    // Only ShrinkContent goes round again, a tenth smaller each time and by at least one pixel:
    // 30, 27, 25, 23 and so on. It stops at 8 even if the text is still too tall, and a base size
    // below 8 is kept as it is.
    for (;;) {
        parsed_ = RichText::Parse(text, syntax, px);
        layout_ = TextLayout::Build(parsed_, Style(px, wrap), false);
        if (overflow != UILabelOverflow::ShrinkContent || layout_.height <= height + 0.5f || px <= 8) break;
        px = std::max(8, px - std::max(1, px / 10));
    }
    usedSize_ = px;
    if (overflow == UILabelOverflow::ResizeFreely) {
        width = std::ceil(layout_.width);
        // Taking at least the line height keeps an empty label one line high.
        height = std::ceil(std::max(layout_.height, layout_.lineHeight));
        // The key holds the width it was made for; keep it valid.
    } else if (overflow == UILabelOverflow::ResizeHeight) {
        height = std::ceil(std::max(layout_.height, layout_.lineHeight));
        layoutKey_ = key;
    }
}

Vector2 UILabel::printedSize() {
    UpdateLayout();
    return {layout_.width, layout_.height};
}

int UILabel::finalFontSize() {
    UpdateLayout();
    return usedSize_;
}

int UILabel::lineCount() {
    UpdateLayout();
    return text.empty() ? 0 : layout_.lines;
}

// The reference points into parsed_, which the next layout replaces, so copy the list to keep it.
const std::vector<std::string>& UILabel::links() {
    UpdateLayout();
    return parsed_.links;
}

void UILabel::LateUpdate() { UpdateLayout(); }

// Reads layout_ as it stands, so callers run UpdateLayout first. Text wider than the rectangle
// overhangs equally on both sides: 120 in 100 starts 10 to the left. Text that is too tall starts
// at the top edge and runs out below.
Rect UILabel::TextBox() const {
    Rect r = LocalRect();
    float w = std::max(layout_.width, overflow == UILabelOverflow::ResizeFreely ? 0.f : r.width);
    float h = layout_.height;
    float x = r.x + (r.width - w) / 2;
    if (overflow == UILabelOverflow::ResizeFreely) x = r.x;
    // The text sits in the middle of its rectangle.
    float top = r.yMax() - std::max(0.f, (r.height - h) / 2);
    return {x, top - h, w, h};
}

int UILabel::FindLinkAt(const Vector2& screen, Camera* cam) {
    UpdateLayout();
    if (parsed_.links.empty()) return -1;
    Vector2 l;
    if (!ScreenToLocal(screen, l, cam)) return -1;
    Rect box = TextBox();
    // Link areas are measured from the top-left corner downwards, while local y grows upwards,
    // hence the flip.
    Vector2 p(l.x - box.x, box.yMax() - l.y);
    for (const auto& a : layout_.linkAreas)
        if (a.rect.Contains(p)) return a.link;
    return -1;
}

std::string UILabel::GetUrlAtPosition(const Vector2& screen) {
    int i = FindLinkAt(screen);
    return i >= 0 && i < static_cast<int>(parsed_.links.size()) ? parsed_.links[static_cast<size_t>(i)] : std::string();
}

void UILabel::DrawWidget(RenderContext& ctx, const Matrix4x4& m, const Color& c) {
    UpdateLayout();
    if (text.empty() || layout_.width <= 0) return;
    // Draw the picture at the size it takes on screen, so it stays sharp.
    Vector2 a = ctx.Project(m.MultiplyPoint({0, 0, 0})), b = ctx.Project(m.MultiplyPoint({0, 1, 0}));
    // Length on screen of one local unit; the floor keeps a label scaled to nothing from giving
    // zero.
    float screenPerLocal = std::max(1e-3f, (b - a).magnitude());
    int rasterPx = std::clamp(static_cast<int>(std::lround(usedSize_ * screenPerLocal)), 6, 256);
    rasterPx = std::min(rasterPx, TextLayout::MaxPixelSize(layout_.width, layout_.height, usedSize_));
    // The wrap width grows with the glyphs: a width of 300 at size 24 becomes 450 when drawn at
    // 36.
    float wrap = overflow == UILabelOverflow::ResizeFreely ? 0.f : width * rasterPx / static_cast<float>(usedSize_);
    char head[96];
    std::snprintf(head, sizeof head, "%d|%.1f|%.3f,%.3f,%.3f|%d|", rasterPx, wrap, color.r, color.g, color.b,
                  static_cast<int>(effect));
    std::string key = head + layoutKey_;
    if (key != drawnKey_) {
        TextStyle st = Style(rasterPx, wrap);
        st.shadow = effect == UILabelEffect::Shadow;
        st.shadowColor = effectColor;
        st.shadowOffset = std::max(1, rasterPx / 16);
        const RichText parsed = RichText::Parse(text, syntax, rasterPx);
        // Hinted glyphs do not grow in step with their size: at the screen's size a
        // line that just fitted can wrap once more (or two can join), and the picture
        // would be squeezed into the laid-out box. Nudge the wrap until the lines agree.
        if (wrap > 0) {
            int lines = TextLayout::Build(parsed, st, false).lines;
            const bool widen = lines > layout_.lines;
            // Ends when the line counts agree, when a step overshoots to the other side, or after
            // ten steps, which is about 22% wider or 18% narrower at most.
            for (int i = 0; i < 10 && lines != layout_.lines && (lines > layout_.lines) == widen; ++i) {
                st.maxWidth *= widen ? 1.02f : 0.98f;
                lines = TextLayout::Build(parsed, st, false).lines;
            }
        }
        drawn_ = TextLayout::Build(parsed, st, true);
        drawnKey_ = key;
    }
    if (!drawn_.texture) return;
    Rect box = TextBox();
    // Scales picture pixels back to local units. A layout 30 high drawn 45 high gives 2/3, so a
    // texture 300 wide covers 200.
    float k = box.height / std::max(drawn_.height, 1e-3f);
    float tw = static_cast<float>(drawn_.texture->width()) * k, th = static_cast<float>(drawn_.texture->height()) * k;
    // The text starts pictureOffset inside the texture, so the quad begins that much further left
    // and higher than the text box.
    Rect quad(box.x - drawn_.pictureOffset.x * k, box.yMax() + drawn_.pictureOffset.y * k - th, tw, th);
    Color tint(1, 1, 1, c.a);
    ctx.DrawQuad(drawn_.texture.get(), m, quad, Rect(0, 0, 1, 1), tint, tint);
}

}  // namespace vl
