/*
 * Draws a widget as a sprite or, without one, as a plain shape, whole or partly filled. DrawWidget
 * first works out which part of the rectangle and of the picture is visible, then takes one of
 * four ways: a triangle fan for radial fills, a shape, a sliced sprite or a plain quad. The sprite
 * itself comes from SetSprite, or from the atlas by name.
 */
#include "platform/ui/UISprite.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/RenderContext.h"

namespace vl {

VL_COMPONENT(UISprite)

void UISprite::Describe(Describer<UISprite>& d) {
    d.base<UIWidget>();
    d.field("type", &UISprite::type);
    d.field("fillDirection", &UISprite::fillDirection);
    d.field("fillAmount", &UISprite::fillAmount);
    d.field("invert", &UISprite::invert);
    d.field("shape", &UISprite::shape);
    d.field("cornerRadius", &UISprite::cornerRadius);
    d.field("gradient", &UISprite::gradient);
    d.field("gradientColor", &UISprite::gradientColor);
    d.field("sprite", &UISprite::sprite_);
    d.field("atlas", &UISprite::atlas_);
    d.field("spriteName", &UISprite::spriteName_);
}

void UISprite::Awake() {
    // Looks the frame up only when no sprite was given directly; a sprite already set wins over
    // the name.
    if (!sprite_ && atlas_ && !spriteName_.empty()) SetSpriteName(spriteName_);
}

bool UISprite::SetSpriteName(const std::string& name) {
    auto s = atlas_ ? atlas_->GetSprite(name) : nullptr;
    if (!s) {
        Log::Warning("UISprite :: no sprite '" + name + "' for " + gameObject()->name());
        return false;
    }
    sprite_ = s;
    spriteName_ = name;
    return true;
}

void UISprite::MakePixelPerfect() {
    if (!sprite_) return;
    width = sprite_->rect().width;
    height = sprite_->rect().height;
}

void UISprite::DrawWidget(RenderContext& ctx, const Matrix4x4& m, const Color& c) {
    Rect r = LocalRect();
    // fillAmount counts for the Filled type only; the others are drawn whole.
    float fill = type == UISpriteType::Filled ? Mathf::Clamp01(fillAmount) : 1.f;
    if (fill <= 0) return;
    // The top colour takes on the widget's alpha as well, so a gradient fades together with the
    // rest.
    Color top = gradient ? Color(gradientColor.r, gradientColor.g, gradientColor.b, gradientColor.a * c.a) : c;
    bool radial = type == UISpriteType::Filled && fillDirection == UIFillDirection::Radial360;
    Rect drawn = r, uvCut(0, 0, 1, 1);
    if (type == UISpriteType::Filled && !radial) {
        if (fillDirection == UIFillDirection::Horizontal) {
            // Rectangle and picture are cut by the same fraction, so the picture is revealed, not
            // squeezed. A 200 wide widget filled to 0.25 draws 50 pixels from the left with u from
            // 0 to 0.25; inverted, the last 50 with u from 0.75 to 1.
            drawn.width *= fill;
            if (invert) drawn.x = r.xMax() - drawn.width;
            uvCut = {invert ? 1 - fill : 0, 0, fill, 1};
        } else {
            drawn.height *= fill;
            if (invert) drawn.y = r.yMax() - drawn.height;
            uvCut = {0, invert ? 1 - fill : 0, 1, fill};
        }
    }
    Texture* tex = sprite_ ? sprite_->texture().get() : nullptr;
    Rect uv = sprite_ ? sprite_->uv() : Rect(0, 0, 1, 1);
    if (radial) {
        // A fan from the centre, clockwise from the top.
        const int steps = 48;
        // A full turn takes 48 segments, a quarter 12, and the smallest fill still gets one.
        int n = std::max(1, static_cast<int>(std::ceil(steps * fill)));
        std::vector<RenderVertex> v;
        std::vector<int> idx;
        Vector2 ctr = r.center();
        auto at = [&](float t) {
            // t counts turns: 0 points up and 0.25 points right, or left when inverted.
            float ang = kPi / 2 - t * 2 * kPi * (invert ? -1 : 1);
            float dx = std::cos(ang), dy = std::sin(ang);
            // Stretches the direction until it meets the edge of the unit square, so the fan
            // covers the rectangle up to its corners: at 45 degrees k is about 0.707 and the point
            // is (1, 1). The huge value takes an axis with almost no movement out of the minimum.
            float k = std::min(std::fabs(dx) > 1e-5f ? 0.5f / std::fabs(dx) : 1e9f, std::fabs(dy) > 1e-5f ? 0.5f / std::fabs(dy) : 1e9f);
            return Vector2(0.5f + dx * k, 0.5f + dy * k);
        };
        Texture* t = tex;
        Rect tuv = uv;
        if (!t) {
            float radius = shape == UIShape::Circle ? std::min(r.width, r.height) / 2 : shape == UIShape::Rectangle ? 0 : cornerRadius;
            // Without a sprite the fan is textured with a picture of the shape; if there is none,
            // the stock disc or white texture takes its place.
            t = ctx.ShapePicture(m, r, radius);
            tuv = Rect(0, 0, 1, 1);
            if (!t) {
                t = shape == UIShape::Circle ? ctx.Disc() : ctx.White();
                tuv = shape == UIShape::Circle ? Rect(0, 0, 1, 1) : Rect(0.25f, 0.25f, 0.5f, 0.5f);
            }
        }
        auto vert = [&](Vector2 u) {
            return RenderVertex{{r.x + u.x * r.width, r.y + u.y * r.height, 0}, Color::Lerp(c, top, u.y),
                                {tuv.x + u.x * tuv.width, tuv.y + u.y * tuv.height}};
        };
        // Vertex 0 is the centre and the rim takes 1 to n + 1, so triangle i joins 0, i and i + 1.
        // A quarter fill has 14 vertices and 12 triangles.
        v.push_back(vert({0.5f, 0.5f}));
        (void)ctr;
        for (int i = 0; i <= n; ++i) v.push_back(vert(at(fill * i / n)));
        for (int i = 1; i <= n; ++i) idx.insert(idx.end(), {0, i, i + 1});
        ctx.DrawTriangles(t, m, v, idx);
        return;
    }
    if (!tex) {
        if (shape == UIShape::Circle) {
            // The picture is made for the full rectangle and then cut, so a half filled circle
            // shows half a disc and not a narrow ellipse.
            Texture* disc = ctx.ShapePicture(m, r, std::min(r.width, r.height) / 2);
            ctx.DrawQuad(disc ? disc : ctx.Disc(), m, drawn, uvCut, c, top);
        }
        else if (shape == UIShape::Rectangle) ctx.DrawQuad(ctx.White(), m, drawn, Rect(0.25f, 0.25f, 0.5f, 0.5f), c, top);
        else ctx.DrawRoundedRect(m, drawn, std::min(cornerRadius, std::min(r.width, r.height) / 2), c, top);
        return;
    }
    // Carries the cut over into the sprite's frame within its texture: a frame at u 0.5, 0.2 wide,
    // cut to its last quarter, starts at 0.65 and is 0.05 wide.
    Rect cut(uv.x + uvCut.x * uv.width, uv.y + uvCut.y * uv.height, uv.width * uvCut.width, uv.height * uvCut.height);
    const Vector4& b = sprite_->border();
    // A sliced sprite whose borders are all zero falls through to the plain quad.
    if (type == UISpriteType::Sliced && (b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0)) {
        float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
        // Borders are passed twice, as they are and as fractions of the texture: 16 in a texture
        // 256 wide is 0.0625.
        ctx.DrawSliced(tex, m, drawn, b, cut, Vector4{b.x / tw, b.y / th, b.z / tw, b.w / th}, c, top);
        return;
    }
    ctx.DrawQuad(tex, m, drawn, cut, c, top);
}

}  // namespace vl
