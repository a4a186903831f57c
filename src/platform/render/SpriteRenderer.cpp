/*
 * Draws a simple shape, an emoji glyph or a sprite in the object's local plane. A shape takes
 * precedence over an emoji, and an emoji over the sprite. Awake settles the sprite from the
 * described fields, and DrawnSprite answers for the emoji or for calls that come before Awake.
 * LocalRect turns that choice into a rectangle which both bounds and Draw use, so the reported box
 * matches the full picture.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/EmojiCache.h"
#include "platform/render/RenderContext.h"

namespace vl {

VL_COMPONENT(SpriteRenderer)

void SpriteRenderer::Describe(Describer<SpriteRenderer>& d) {
    d.base<Renderer>();
    d.field("color", &SpriteRenderer::color);
    d.field("gradientColor", &SpriteRenderer::gradientColor);
    d.field("shape", &SpriteRenderer::shape);
    d.field("drawMode", &SpriteRenderer::drawMode);
    d.field("size", &SpriteRenderer::size);
    d.field("cornerRadius", &SpriteRenderer::cornerRadius);
    d.field("emoji", &SpriteRenderer::emoji);
    d.field("flipX", &SpriteRenderer::flipX);
    d.field("flipY", &SpriteRenderer::flipY);
    d.field("sprite", &SpriteRenderer::sprite_);
    d.field("atlas", &SpriteRenderer::atlas_);
    d.field("spriteName", &SpriteRenderer::spriteName_);
    d.field("texture", &SpriteRenderer::texture_);
}

void SpriteRenderer::Awake() {
    // The order sets the priority: a sprite already present wins, then the whole texture, then the
    // named frame of the sheet. The last step fills an empty name from the sprite, so spriteName()
    // can answer for it.
    if (!sprite_ && texture_)
        sprite_ = Sprite::Create(texture_, Rect(0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())));
    if (!sprite_ && atlas_ && !spriteName_.empty()) SetSpriteByName(spriteName_);
    if (sprite_ && spriteName_.empty()) spriteName_ = sprite_->name();
}

bool SpriteRenderer::SetSpriteByName(const std::string& name) {
    auto s = atlas_ ? atlas_->GetSprite(name) : nullptr;
    if (!s) {
        Log::Warning("SpriteRenderer :: no sprite '" + name + "' on " + gameObject()->name());
        return false;
    }
    sprite_ = s;
    spriteName_ = name;
    return true;
}

std::shared_ptr<Sprite> SpriteRenderer::DrawnSprite() const {
    if (!emoji.empty()) return EmojiCache::Get(emoji);
    // Asked before its own start-up (another object's Awake lines up with it), the frame named in the data counts.
    if (!sprite_ && atlas_ && !spriteName_.empty()) return atlas_->GetSprite(spriteName_);
    return sprite_;
}

Rect SpriteRenderer::LocalRect() const {
    if (shape != SpriteShape::None) {
        // Shapes are centred on the object and ignore pivots. With no size given they are 1 by 1
        // unit.
        Vector2 s = size.x > 0 || size.y > 0 ? size : Vector2{1, 1};
        return {-s.x / 2, -s.y / 2, s.x, s.y};
    }
    auto sp = DrawnSprite();
    if (!sp) return {};
    Vector2 natural = sp->size();
    Vector2 s = natural;
    if (!emoji.empty()) {
        float h = size.y > 0 ? size.y : 1.f;
        // The height is fixed and the width follows the glyph's proportions: a natural 1.2 by 1
        // glyph at size.y = 2 becomes 2.4 by 2. The floor on the divisor guards against a glyph of
        // zero height.
        s = {natural.x * h / std::max(natural.y, 1e-6f), h};
    } else if (size.x > 0 && size.y > 0) {
        s = size;
    }
    // The pivot point lands on the object's origin: pivot (0.5, 0) on a 2 by 1 sprite gives x =
    // -1, y = 0, so it stands on its bottom middle.
    return {-sp->pivot().x * s.x, -sp->pivot().y * s.y, s.x, s.y};
}

Bounds SpriteRenderer::bounds() const {
    Rect r = LocalRect();
    Matrix4x4 m = transform()->localToWorldMatrix();
    // The box starts as a point at one corner, so the world origin isn't included by accident. All
    // four corners are added because under rotation any of them can be the outermost.
    Bounds b(m.MultiplyPoint({r.x, r.y, 0}), {});
    b.Encapsulate(m.MultiplyPoint({r.xMax(), r.y, 0}));
    b.Encapsulate(m.MultiplyPoint({r.xMax(), r.yMax(), 0}));
    b.Encapsulate(m.MultiplyPoint({r.x, r.yMax(), 0}));
    return b;
}

void SpriteRenderer::Draw(RenderContext& ctx) {
    Color c = Tinted(color);
    if (c.a <= 0.f) return;
    Rect r = LocalRect();
    if (r.width <= 0 || r.height <= 0) return;
    Matrix4x4 m = transform()->localToWorldMatrix();
    const auto& mat = sharedMaterial();
    // "_Progress" shows the left part of the picture only.
    float progress = mat && mat->HasProperty("_Progress") ? Mathf::Clamp01(mat->GetFloat("_Progress")) : 1.f;
    if (progress <= 0) return;
    Rect drawn = r;
    drawn.width *= progress;
    switch (shape) {
        case SpriteShape::Rectangle:
            // Only the middle half of the white picture is sampled, which keeps filtering away
            // from its edges.
            ctx.DrawQuad(ctx.White(), m, drawn, Rect(0.25f, 0.25f, 0.5f, 0.5f), c, c);
            return;
        case SpriteShape::Gradient:
            ctx.DrawQuad(ctx.White(), m, drawn, Rect(0.25f, 0.25f, 0.5f, 0.5f), c, Tinted(gradientColor));
            return;
        case SpriteShape::RoundedRectangle:
            ctx.DrawRoundedRect(m, drawn, cornerRadius, c, c);
            return;
        case SpriteShape::Circle: {
            // The disc is requested for the full rectangle, not the shortened one, so progress
            // crops the circle from the right instead of squeezing it.
            Texture* disc = ctx.ShapePicture(m, r, std::min(r.width, r.height) / 2);
            ctx.DrawQuad(disc ? disc : ctx.Disc(), m, drawn, Rect(0, 0, progress, 1), c, c);
            return;
        }
        case SpriteShape::None:
            break;
    }
    auto sp = DrawnSprite();
    if (!sp) return;
    Rect uv = sp->uv();
    uv.width *= progress;
    // Mirroring starts at the far edge and runs backwards: x = 0.2, width = 0.3 becomes x = 0.5,
    // width = -0.3. It follows the progress cut, so the part that remains is what gets mirrored.
    if (flipX) { uv.x += uv.width; uv.width = -uv.width; }
    if (flipY) { uv.y += uv.height; uv.height = -uv.height; }
    Texture* tex = sp->texture().get();
    // A material's own texture replaces the picture but keeps the sprite's uv, so it is sampled
    // over the same 0..1 region. The mask step comes last so that it receives the picture finally
    // chosen.
    if (mat && mat->mainTexture()) tex = mat->mainTexture().get();
    tex = MaskedBy(tex);
    const Vector4& b = sp->border();
    if (drawMode == SpriteDrawMode::Sliced && (b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0)) {
        // The border is needed in two units: a 10 pixel left edge at 100 pixels per unit in a 200
        // pixel wide texture is 0.1 local units and 0.05 texture units.
        float ppu = sp->pixelsPerUnit();
        float tw = static_cast<float>(sp->texture()->width()), th = static_cast<float>(sp->texture()->height());
        ctx.DrawSliced(tex, m, drawn, Vector4{b.x / ppu, b.y / ppu, b.z / ppu, b.w / ppu}, uv,
                       Vector4{b.x / tw, b.y / th, b.z / tw, b.w / th}, c, c);
        return;
    }
    ctx.DrawQuad(tex, m, drawn, uv, c, c);
}

}  // namespace vl
