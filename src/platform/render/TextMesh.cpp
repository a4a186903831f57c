/*
 * Draws a text as one textured quad, using two cached layouts: one measured at the font size,
 * which fixes the box, and one rasterised near its on-screen size, which supplies the picture.
 * Draw scales the second to fit the box of the first, so the raster size affects sharpness and not
 * the size in the world. A key built from the text and its style decides when a layout must be
 * rebuilt.
 */
#include "platform/render/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Texture.h"

namespace vl {

VL_COMPONENT(TextMesh)

Vector2 AnchorPivot(TextAnchor a) {
    // Relies on the enum listing rows of three from the top: MiddleRight is 5, so x = (5 % 3) *
    // 0.5 = 1 and y = 1 - (5 / 3) * 0.5 = 0.5.
    int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, 1.f - (i / 3) * 0.5f};
}

void TextMesh::Describe(Describer<TextMesh>& d) {
    d.base<Renderer>();
    d.field("text", &TextMesh::text);
    d.field("font", &TextMesh::font);
    d.field("fontSize", &TextMesh::fontSize);
    d.field("characterSize", &TextMesh::characterSize);
    d.field("color", &TextMesh::color);
    d.field("anchor", &TextMesh::anchor);
    d.field("alignment", &TextMesh::alignment);
    d.field("lineSpacing", &TextMesh::lineSpacing);
    d.field("richText", &TextMesh::richText);
}

int TextMesh::EffectiveSize() const {
    if (fontSize > 0) return fontSize;
    return font ? font->size() : Font::Default()->size();
}

// Any property that changes the layout has to be part of the key, or a stale picture stays. Alpha
// is left out because it is applied when drawing, so fading a text doesn't rebuild it. The text is
// appended outside the fixed buffer, so its length isn't limited.
std::string TextMesh::Key(int px) const {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%p|%d|%.3f|%d|%d|%.3f,%.3f,%.3f|", static_cast<const void*>(font.get()), px, lineSpacing,
                  static_cast<int>(alignment), richText ? 1 : 0, color.r, color.g, color.b);
    return buf + text;
}

const TextLayoutResult& TextMesh::Layout(bool draw, int px) {
    // Separate slots let Draw use both sizes each frame without one evicting the other, and keep
    // the measured reference valid while the drawn layout is rebuilt.
    Measure& m = draw ? drawn_ : measured_;
    std::string key = Key(px);
    if (m.key != key) {
        TextStyle st;
        st.font = font;
        st.pixelSize = px;
        st.alignment = alignment;
        st.lineSpacing = lineSpacing;
        st.color = {color.r, color.g, color.b, 1};
        m.layout = TextLayout::Build(RichText::Parse(text, richText ? RichTextSyntax::Angle : RichTextSyntax::None, px), st, draw);
        m.key = key;
    }
    return m.layout;
}

Rect TextMesh::LocalRect() {
    int px = EffectiveSize();
    const TextLayoutResult& l = Layout(false, px);
    float unit = characterSize * 0.1f;
    float w = l.width * unit, h = l.height * unit;
    Vector2 p = AnchorPivot(anchor);
    return {-p.x * w, -p.y * h, w, h};
}

Bounds TextMesh::bounds() const {
    // The cast is there because measuring may refresh the cached layout.
    Rect r = const_cast<TextMesh*>(this)->LocalRect();
    Matrix4x4 m = transform()->localToWorldMatrix();
    Bounds b(m.MultiplyPoint({r.x, r.y, 0}), {});
    b.Encapsulate(m.MultiplyPoint({r.xMax(), r.yMax(), 0}));
    b.Encapsulate(m.MultiplyPoint({r.xMax(), r.y, 0}));
    b.Encapsulate(m.MultiplyPoint({r.x, r.yMax(), 0}));
    return b;
}

void TextMesh::Draw(RenderContext& ctx) {
    Color c = Tinted(color);
    if (c.a <= 0.f || text.empty()) return;
    Rect box = LocalRect();
    if (box.width <= 0) return;
    int px = EffectiveSize();
    // Draw the picture at about the size it takes on screen, so it stays sharp.
    Vector3 s = transform()->lossyScale();
    // For example, 40 px * characterSize 1 * 0.1 * scale 1 * 20 screen pixels per unit asks for an
    // 80 px raster.
    float onScreen = px * characterSize * 0.1f * std::fabs(s.y) * ctx.pixelsPerUnit();
    int rasterPx = std::clamp(static_cast<int>(std::lround(onScreen)), 6, 256);
    const TextLayoutResult& measured = Layout(false, px);
    // This cap is applied after the clamp and can only lower the size, so a long text may be
    // rasterised below its on-screen size.
    rasterPx = std::min(rasterPx, TextLayout::MaxPixelSize(measured.width, measured.height, px));
    const TextLayoutResult& l = Layout(true, rasterPx);
    if (!l.texture) return;
    // Local units per raster pixel: a box 4 units high over a layout 80 pixels high gives 0.05.
    float k = box.height / std::max(l.height, 1e-3f);
    float texW = static_cast<float>(l.texture->width()), texH = static_cast<float>(l.texture->height());
    // The picture holds the text box at pictureOffset; place the whole picture around it.
    Rect quad(box.x - l.pictureOffset.x * k, box.yMax() - (texH - l.pictureOffset.y) * k + 0, texW * k, texH * k);
    quad.y = box.yMax() + l.pictureOffset.y * k - texH * k;
    // The layout already carries the text's colours, so the quad is white and brings only the
    // alpha.
    ctx.DrawQuad(l.texture.get(), transform()->localToWorldMatrix(), quad, Rect(0, 0, 1, 1), Color(1, 1, 1, c.a),
                 Color(1, 1, 1, c.a));
}

}  // namespace vl
