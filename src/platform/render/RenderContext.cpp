/*
 * Projects world-space quads, triangles, gradients, sliced boxes and rounded shapes to pixels and
 * hands them to the back end, as picture copies where the shape stands upright and as triangles
 * otherwise. SetView sets the projection that the later calls share. A textured draw opens a step
 * with its pixel bounds, records what it will show, and stops there in a recording frame;
 * otherwise it uploads the texture and draws. That order matters, since recorded bytes belong to
 * the step opened last. Shapes, gradients and scaled copies come from static caches keyed by pixel
 * size, so unchanged content is built once and then copied.
 */
#include "platform/render/RenderContext.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

#include "platform/render/RenderBackend.h"
#include "platform/render/Texture.h"

namespace vl {
namespace {

// Adding a half before the cut rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and 1
// gives 255.5, cut to 255. The clamp comes first because converting a float outside the byte's
// range is undefined.
Uint8 Byte(float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.f + 0.5f); }

// Changing a texture's modulation costs the software back end a new blit
// set-up, so it is only changed when it differs.
void Modulate(SDL_Texture* t, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    Uint8 cr, cg, cb, ca;
    SDL_GetTextureColorMod(t, &cr, &cg, &cb);
    SDL_GetTextureAlphaMod(t, &ca);
    if (cr != r || cg != g || cb != b) SDL_SetTextureColorMod(t, r, g, b);
    if (ca != a) SDL_SetTextureAlphaMod(t, a);
}

// A copy that is opaque wherever it lands replaces what is below it: without blending, the software
// back end copies rows instead of weighing every pixel, and the picture comes out the same.
void Blend(SDL_Texture* t, bool blend) {
    // The starting value stands if the query fails, so the comparison below never reads an unset
    // mode.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(t, &mode);
    const SDL_BlendMode wanted = blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (mode != wanted) SDL_SetTextureBlendMode(t, wanted);
}

// Four pixels a side leave an inner 2 × 2 block, which DrawRoundedRect samples with uv 0.25 to
// 0.75, clear of the picture's border.
std::shared_ptr<Texture> MakeWhite() {
    auto t = Texture::Create(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) t->SetPixel(x, y, Color::white());
    return t;
}

// A disc whose edge fades over one pixel, so scaled-up corners stay smooth.
std::shared_ptr<Texture> MakeDisc() {
    const int n = 128;
    auto t = Texture::Create(n, n);
    float r = n / 2.f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Distances are taken from pixel centres to the middle at 64. The leftmost pixel of
            // row 63 is about 63.5 away and gets alpha 0.5; the corner pixel is about 89.8 away
            // and gets 0.
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = Mathf::Clamp01(r - d);
            t->SetPixel(x, y, Color(1, 1, 1, a));
        }
    return t;
}

// A white rounded rectangle of exactly w × h pixels with a one-pixel soft edge.
std::shared_ptr<Texture> MakeRounded(int w, int h, int r) {
    auto t = Texture::Create(w, h);
    SDL_Surface* s = t->surface();
    for (int y = 0; y < h; ++y) {
        Uint8* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // The nearest point of the rectangle shrunk by r on every side; pixels inside that
            // core have distance 0. std::clamp needs r <= w - r, and likewise for h, which
            // ShapePicture ensures by capping r at half the shorter side.
            float cx = std::clamp(px, static_cast<float>(r), static_cast<float>(w - r));
            float cy = std::clamp(py, static_cast<float>(r), static_cast<float>(h - r));
            float d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy));
            // With r = 8, a pixel at x = 0 halfway down lies 7.5 from the core and is fully
            // opaque, so straight sides stay sharp. The corner pixel lies about 10.6 away and is
            // fully clear.
            float a = Mathf::Clamp01(r - d + 0.5f);
            // Without a radius every distance is 0 and the formula above would give 0.5, a
            // half-transparent rectangle.
            if (r <= 0) a = 1;
            Uint8* p = row + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = Byte(a);
        }
    }
    t->Apply();
    return t;
}

// Pictures made once and kept while they fit in a budget of pixels; when one more would not,
// all are dropped and made again as they are drawn.
template <class Key> class KeptPictures {
public:
    explicit KeptPictures(long budget) : budget_(budget) {}
    // The cache owns the picture. The returned pointer holds only until a later Get empties the
    // cache, so callers use it at once and do not store it.
    template <class Make> Texture* Get(const Key& key, long pixels, const Make& make) {
        auto it = kept_.find(key);
        if (it != kept_.end()) return it->second.get();
        // A picture larger than the whole budget is still made and kept: the cache is emptied
        // first, and the next new key empties it again.
        if (pixels_ + pixels > budget_) {
            kept_.clear();
            pixels_ = 0;
        }
        std::shared_ptr<Texture> pic = make();
        // A failed make is neither stored nor counted, so the same key is tried again next time.
        if (!pic) return nullptr;
        pixels_ += pixels;
        return (kept_[key] = std::move(pic)).get();
    }

private:
    std::map<Key, std::shared_ptr<Texture>> kept_;
    long budget_;
    long pixels_ = 0;
};

Texture* RoundedPicture(int w, int h, int r) {
    // Room for two pictures of 2048 × 2048 pixels, the largest ShapePicture asks for; a third
    // empties the cache. Colour is not in the key because the pictures are white and take their
    // colour when drawn.
    static KeptPictures<std::tuple<int, int, int>> kept(8l << 20);
    return kept.Get({w, h, r}, static_cast<long>(w) * h, [&] { return MakeRounded(w, h, r); });
}

// A vertical gradient of exactly w × h pixels, `upper` on its top row and `lower`
// on its bottom one, each row sampled at its centre as drawn triangles are.
std::shared_ptr<Texture> MakeGradient(int w, int h, const std::array<Uint8, 4>& upper, const std::array<Uint8, 4>& lower) {
    auto t = Texture::Create(w, h);
    SDL_Surface* s = t->surface();
    for (int y = 0; y < h; ++y) {
        // With h = 2, going from 0 to 200, k is 0.25 and 0.75 and the rows become 50 and 150, so
        // neither row has an end colour exactly.
        float k = (y + 0.5f) / static_cast<float>(h);
        Uint8 c[4];
        // The bytes are widened to int before the subtraction, so a lower colour darker than the
        // upper one gives a negative difference and does not wrap round.
        for (int i = 0; i < 4; ++i) c[i] = static_cast<Uint8>(std::lround(upper[i] + (lower[i] - upper[i]) * k));
        Uint8* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) std::copy(c, c + 4, row + x * 4);
    }
    t->Apply();
    return t;
}

Texture* GradientPicture(int w, int h, const std::array<Uint8, 4>& upper, const std::array<Uint8, 4>& lower) {
    // A full-screen sky is a few megabytes: a handful are kept.
    static KeptPictures<std::tuple<int, int, std::array<Uint8, 4>, std::array<Uint8, 4>>> kept(8l << 20);
    // Colours are baked into the pixels, so they belong to the key. They are compared as bytes, so
    // a change too small to move a byte finds the same picture, while a visible fade makes a new
    // one for each shade.
    return kept.Get({w, h, upper, lower}, static_cast<long>(w) * h, [&] { return MakeGradient(w, h, upper, lower); });
}

// Pictures are kept scaled to the size they are drawn at: a plain copy is far
// cheaper for the software back end than scaling every frame, and a frame looks
// the same whether it is the first one drawn or the hundredth.
struct ScaledKey {
    // The revision is part of the key, so a texture whose revision has changed no longer finds its
    // old scaled copies; those stay until the cache is next emptied.
    std::uint64_t texture, revision;
    int sx, sy, sw, sh, w, h;
    bool operator<(const ScaledKey& o) const {
        return std::tie(texture, revision, sx, sy, sw, sh, w, h) < std::tie(o.texture, o.revision, o.sx, o.sy, o.sw, o.sh, o.w, o.h);
    }
};

Texture* ScaledCopy(Texture* tex, const SDL_Rect& src, int w, int h) {
    // BlitQuad asks for at most 1024 × 1024 pixels, so sixteen of the largest copies fit.
    static KeptPictures<ScaledKey> kept(16l << 20);
    return kept.Get(ScaledKey{tex->id(), tex->revision(), src.x, src.y, src.w, src.h, w, h}, static_cast<long>(w) * h,
                    [&]() -> std::shared_ptr<Texture> {
                        // The source part is cut out first, so that the stretch cannot mix in
                        // neighbouring pixels of an atlas. Both surfaces share one 32-bit format
                        // because SDL's linear stretch works only between equal ones.
                        SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, src.w, src.h, 32, SDL_PIXELFORMAT_RGBA32);
                        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
                        if (!part || !out) {
                            if (part) SDL_FreeSurface(part);
                            if (out) SDL_FreeSurface(out);
                            return nullptr;
                        }
                        // Without this the blit would weigh colours by alpha against the empty
                        // surface; the copy must carry colour and alpha over unchanged.
                        SDL_SetSurfaceBlendMode(tex->surface(), SDL_BLENDMODE_NONE);
                        SDL_Rect from = src;
                        SDL_BlitSurface(tex->surface(), &from, part, nullptr);
                        SDL_SoftStretchLinear(part, nullptr, out, nullptr);
                        SDL_FreeSurface(part);
                        return Texture::FromSurface(out);
                    });
}

}  // namespace

RenderContext::RenderContext(RenderBackend& backend)
    : backend_(backend), sdl_(backend.sdl()), width_(backend.width()), height_(backend.height()),
      viewport_(0, 0, static_cast<float>(backend.width()), static_cast<float>(backend.height())) {}

void RenderContext::SetView(const Matrix4x4& worldToView, float pixelsPerUnit, bool perspective, float focal,
                            const Rect& viewportPixels) {
    view_ = worldToView;
    pixelsPerUnit_ = pixelsPerUnit;
    perspective_ = perspective;
    focal_ = focal;
    viewport_ = viewportPixels;
}

// World y points up and screen y down, hence the minus. With a viewport centred at (400, 300) and
// 100 pixels per unit, view point (1, 2) lands at (500, 100).
Vector2 RenderContext::Project(const Vector3& world) const {
    Vector3 v = view_.MultiplyPoint(world);
    float s = pixelsPerUnit_;
    // In perspective the scale shrinks with depth: focal 2 at z = 4 halves it. Points at or behind
    // the eye are treated as z = 0.0001, which avoids a division by zero and a mirrored image, but
    // throws them far off the target.
    if (perspective_) s = v.z > 1e-4f ? pixelsPerUnit_ * focal_ / v.z : pixelsPerUnit_ * focal_ / 1e-4f;
    Vector2 c = viewport_.center();
    return {c.x + v.x * s, c.y - v.y * s};
}

// One shared object for all contexts; DrawQuad compares pointers with it to recognise a plain
// colour.
Texture* RenderContext::White() {
    static std::shared_ptr<Texture> white = MakeWhite();
    return white.get();
}

Texture* RenderContext::Disc() {
    static std::shared_ptr<Texture> disc = MakeDisc();
    return disc.get();
}

void RenderContext::DrawTriangles(Texture* tex, const Matrix4x4& m, const std::vector<RenderVertex>& verts,
                                  const std::vector<int>& indices) {
    if (verts.empty()) return;
    if (!tex) tex = White();
    // Kept between calls so that its memory is reused; each call overwrites all the entries it
    // uses.
    thread_local std::vector<SDL_Vertex> out;
    out.resize(verts.size());
    for (size_t i = 0; i < verts.size(); ++i) {
        Vector2 p = Project(m.MultiplyPoint(verts[i].position));
        const Color c = verts[i].color * tint;
        out[i].position = {p.x, p.y};
        out[i].color = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
        // Texture coordinates here count from the bottom, SDL's from the top.
        out[i].tex_coord = {verts[i].uv.x, 1.f - verts[i].uv.y};
    }
    static_assert(sizeof(SDL_Vertex) == 5 * sizeof(float), "vertices are recorded as plain bytes");
    // Starts at the first vertex rather than at zero, which would stretch every box to the
    // target's corner.
    std::array<float, 4> box{out[0].position.x, out[0].position.y, out[0].position.x, out[0].position.y};
    for (const auto& v : out)
        box = {std::min(box[0], v.position.x), std::min(box[1], v.position.y), std::max(box[2], v.position.x),
               std::max(box[3], v.position.y)};
    backend_.BeginStep(box);
    RecordPicture('T', tex);
    // Counts go before the data so that vertices and indices cannot be mistaken for each other
    // when records are compared byte by byte.
    backend_.Record(static_cast<std::uint64_t>(out.size()));
    backend_.Record(out.data(), out.size() * sizeof(SDL_Vertex));
    backend_.Record(static_cast<std::uint64_t>(indices.size()));
    if (!indices.empty()) backend_.Record(indices.data(), indices.size() * sizeof(int));
    ++drawCalls;
    if (backend_.recording()) return;
    SDL_Texture* st = tex->Upload(sdl_, backend_.id());
    if (st) {
        // The vertices already carry colour and tint. BlitQuad may have left its own colour on the
        // same texture, and that would multiply in a second time.
        Modulate(st, 255, 255, 255, 255);
        Blend(st, true);
    }
    backend_.Draw([&](SDL_Renderer* target) {
        SDL_RenderGeometry(target, st, out.data(), static_cast<int>(out.size()), indices.empty() ? nullptr : indices.data(),
                           static_cast<int>(indices.size()));
    });
}

// The kind letter keeps apart the same picture drawn by different paths. A null texture takes as
// many bytes as a real one, so the layout stays fixed.
void RenderContext::RecordPicture(char kind, const Texture* tex) {
    backend_.Record(static_cast<unsigned char>(kind));
    backend_.Record(tex ? tex->id() : std::uint64_t{0});
    backend_.Record(tex ? tex->revision() : std::uint64_t{0});
}

// False means nothing was drawn or recorded and the caller may choose another way. True means the
// quad is dealt with, even if it was too small to show or its texture could not be uploaded.
bool RenderContext::BlitQuad(Texture* tex, const Matrix4x4& m, const Rect& r, const Rect& uv, const Color& color) {
    // Upright, unrotated quads of one colour are plain scaled copies, much cheaper
    // than triangles for the software back end.
    Vector2 p0 = Project(m.MultiplyPoint({r.x, r.y, 0})), p1 = Project(m.MultiplyPoint({r.xMax(), r.y, 0}));
    Vector2 p2 = Project(m.MultiplyPoint({r.xMax(), r.yMax(), 0})), p3 = Project(m.MultiplyPoint({r.x, r.yMax(), 0}));
    const float e = 0.01f;
    if (std::fabs(p0.y - p1.y) > e || std::fabs(p2.y - p3.y) > e || std::fabs(p1.x - p2.x) > e || std::fabs(p0.x - p3.x) > e)
        return false;
    if (!tex) tex = White();
    Color c = color * tint;
    float W = static_cast<float>(tex->width()), H = static_cast<float>(tex->height());
    // A negative uv size means a mirrored picture. The source rectangle needs ordered edges, so
    // the mirroring is worked out separately as flip flags.
    float u0 = std::min(uv.x, uv.xMax()), u1 = std::max(uv.x, uv.xMax());
    float v0 = std::min(uv.y, uv.yMax()), v1 = std::max(uv.y, uv.yMax());
    // Rows count from the top, hence 1 - v1. For a 64 × 64 texture, uv (0, 0.5, 0.5, 0.5) gives x
    // 0, y 0, width 32, height 32: the upper left quarter. At least one pixel is always taken, so
    // a zero-sized uv picks a single colour.
    SDL_Rect src{static_cast<int>(std::lround(u0 * W)), static_cast<int>(std::lround((1 - v1) * H)),
                 std::max(1, static_cast<int>(std::lround((u1 - u0) * W))), std::max(1, static_cast<int>(std::lround((v1 - v0) * H)))};
    SDL_FRect dst{std::min(p0.x, p1.x), std::min(p0.y, p3.y), std::fabs(p1.x - p0.x), std::fabs(p3.y - p0.y)};
    if (dst.w < 0.5f || dst.h < 0.5f) return true;
    int flip = SDL_FLIP_NONE;
    // A mirrored uv and a mirrored shape cancel out, so only one of the two flips. Vertically the
    // normal case has p3 above p0, which is the smaller y on screen.
    if ((uv.width < 0) != (p1.x < p0.x)) flip |= SDL_FLIP_HORIZONTAL;
    if ((uv.height < 0) != (p3.y > p0.y)) flip |= SDL_FLIP_VERTICAL;
    backend_.BeginStep(std::array<float, 4>{dst.x, dst.y, dst.x + dst.w, dst.y + dst.h});
    RecordPicture('Q', tex);
    for (int v : {src.x, src.y, src.w, src.h, flip}) backend_.Record(v);
    // A copy lands on whole pixels: a move of a fraction of one that keeps every edge on the same
    // pixel (however a back end rounds it) changes nothing, and the frame is not drawn for it.
    const float edges[4] = {dst.x, dst.y, dst.x + dst.w, dst.y + dst.h};
    // A left edge moving from 10.2 to 10.4 records 10, 10, 10 both times; at 10.6 the last becomes
    // 11 and the frame counts as changed. Cutting and flooring differ only below zero.
    for (float v : edges)
        for (int q : {static_cast<int>(v), static_cast<int>(std::floor(v)), static_cast<int>(std::lround(v))}) backend_.Record(q);
    // Sizes are needed as well as edges: x 10 with width 20.6 and x 10.4 with width 20.2 give the
    // same whole edges, yet the widths round to 21 and 20.
    for (float v : {dst.w, dst.h})
        for (int q : {static_cast<int>(v), static_cast<int>(std::lround(v))}) backend_.Record(q);
    for (Uint8 v : {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}) backend_.Record(v);
    ++drawCalls;
    if (backend_.recording()) return true;
    SDL_Texture* st = tex->Upload(sdl_, backend_.id());
    if (!st) return true;
    // Flipped copies go through an intermediate picture of SDL's own: they keep blending.
    const bool opaque = Byte(c.a) == 255 && flip == SDL_FLIP_NONE;
    // Both are at least 1, because sides under half a pixel have returned above and 0.5 rounds up.
    int dw = static_cast<int>(std::lround(dst.w)), dh = static_cast<int>(std::lround(dst.h));
    // An accelerated window is left to scale for itself. The size limit keeps one large picture
    // from using up the cache; if the scaled copy cannot be had, the stretched copy below is used.
    if ((dw != src.w || dh != src.h) && dw <= 1024 && dh <= 1024 && (!backend_.isWindow() || backend_.keepsPicture())) {
        if (Texture* scaled = ScaledCopy(tex, src, dw, dh)) {
            SDL_Texture* sc = scaled->Upload(sdl_, backend_.id());
            if (sc) {
                Modulate(sc, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
                Blend(sc, !(opaque && scaled->uploadedOpaque()));
                SDL_Rect whole{0, 0, dw, dh};
                // The target size is made whole to equal the picture's, so that the copy is one to
                // one and is not scaled again.
                SDL_FRect at{dst.x, dst.y, static_cast<float>(dw), static_cast<float>(dh)};
                backend_.Draw([&](SDL_Renderer* target) {
                    SDL_RenderCopyExF(target, sc, &whole, &at, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
                });
                return true;
            }
        }
    }
    Modulate(st, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    Blend(st, !(opaque && tex->uploadedOpaque()));
    backend_.Draw([&](SDL_Renderer* target) {
        SDL_RenderCopyExF(target, st, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    });
    return true;
}

bool RenderContext::BlitGradient(const Matrix4x4& m, const Rect& r, const Color& bottom, const Color& top) {
    Vector2 p0 = Project(m.MultiplyPoint({r.x, r.y, 0})), p1 = Project(m.MultiplyPoint({r.xMax(), r.y, 0}));
    Vector2 p3 = Project(m.MultiplyPoint({r.x, r.yMax(), 0}));
    const float e = 0.01f;
    if (std::fabs(p0.y - p1.y) > e || std::fabs(p0.x - p3.x) > e) return false;
    const int y0 = static_cast<int>(std::lround(std::min(p0.y, p3.y)));
    // The height is the difference of two rounded edges, so stacked gradients meet without a gap:
    // from 10.4 to 20.6 gives rows 10 to 21 and a height of 11.
    const int h = static_cast<int>(std::lround(std::max(p0.y, p3.y))) - y0;
    // Every row is one colour, so only the part across the target is made: a sky wider than
    // the screen, panned by the camera, keeps one picture.
    const int x0 = std::max(0, static_cast<int>(std::lround(std::min(p0.x, p1.x))));
    const int x1 = std::min(width_, static_cast<int>(std::lround(std::max(p0.x, p1.x))));
    // The height is not cut to the target, since each row's colour depends on the full height;
    // very tall gradients would need huge pictures and go to triangles instead.
    if (h > 4096) return false;
    if (h <= 0 || x1 <= x0 || y0 >= height_ || y0 + h <= 0) return true;
    // If the transform turns the shape upside down, the colours swap so that the picture's first
    // row is still the one highest on screen.
    const Color up = (p3.y < p0.y ? top : bottom) * tint, low = (p3.y < p0.y ? bottom : top) * tint;
    const std::array<Uint8, 4> upper{Byte(up.r), Byte(up.g), Byte(up.b), Byte(up.a)};
    const std::array<Uint8, 4> lower{Byte(low.r), Byte(low.g), Byte(low.b), Byte(low.a)};
    Texture* pic = GradientPicture(x1 - x0, h, upper, lower);
    if (!pic) return false;
    const SDL_Rect src{0, 0, x1 - x0, h}, dst{x0, y0, x1 - x0, h};
    backend_.BeginStep(std::array<float, 4>{static_cast<float>(dst.x), static_cast<float>(dst.y),
                                            static_cast<float>(dst.x + dst.w), static_cast<float>(dst.y + dst.h)});
    // The picture's identity stands for its size and colours, so only the position is added.
    RecordPicture('G', pic);
    for (int v : {dst.x, dst.y}) backend_.Record(v);
    ++drawCalls;
    if (backend_.recording()) return true;
    SDL_Texture* st = pic->Upload(sdl_, backend_.id());
    if (!st) return true;
    Modulate(st, 255, 255, 255, 255);
    // Alpha runs straight from one end to the other, so two opaque ends mean that every row is
    // opaque.
    Blend(st, upper[3] != 255 || lower[3] != 255);
    backend_.Draw([&](SDL_Renderer* target) { SDL_RenderCopy(target, st, &src, &dst); });
    return true;
}

void RenderContext::DrawQuad(Texture* tex, const Matrix4x4& m, const Rect& r, const Rect& uv, const Color& bottom,
                             const Color& top) {
    if (bottom == top && BlitQuad(tex, m, r, uv, bottom)) return;
    // Drawn as triangles, a plain gradient costs the software back end a shaded fill of each pixel
    // every frame; as a kept picture it is a copy.
    if (bottom != top && (!tex || tex == White()) && BlitGradient(m, r, bottom, top)) return;
    thread_local std::vector<RenderVertex> v(4);
    // Two triangles sharing the diagonal from bottom left to top right; the corners below run
    // bottom left, bottom right, top right, top left.
    static const std::vector<int> idx = {0, 1, 2, 0, 2, 3};
    v.resize(4);
    v[0] = {{r.x, r.y, 0}, bottom, {uv.x, uv.y}};
    v[1] = {{r.xMax(), r.y, 0}, bottom, {uv.xMax(), uv.y}};
    v[2] = {{r.xMax(), r.yMax(), 0}, top, {uv.xMax(), uv.yMax()}};
    v[3] = {{r.x, r.yMax(), 0}, top, {uv.x, uv.yMax()}};
    DrawTriangles(tex, m, v, idx);
}

void RenderContext::DrawSliced(Texture* tex, const Matrix4x4& m, const Rect& r, const Vector4& b, const Rect& uv,
                               const Vector4& ub, const Color& bottom, const Color& top) {
    // Borders larger than the rectangle shrink together.
    float bl = b.x, bb = b.y, br = b.z, bt = b.w;
    // For a width of 30 with borders 20 and 40, k is 0.5: the borders become 10 and 20 and the
    // middle column vanishes. The texture's own borders stay as they are, so whole corners are
    // squeezed rather than cut.
    if (bl + br > r.width && bl + br > 0) { float k = r.width / (bl + br); bl *= k; br *= k; }
    if (bb + bt > r.height && bb + bt > 0) { float k = r.height / (bb + bt); bb *= k; bt *= k; }
    float xs[4] = {r.x, r.x + bl, r.xMax() - br, r.xMax()};
    float ys[4] = {r.y, r.y + bb, r.yMax() - bt, r.yMax()};
    float us[4] = {uv.x, uv.x + ub.x, uv.xMax() - ub.z, uv.xMax()};
    float vs[4] = {uv.y, uv.y + ub.y, uv.yMax() - ub.w, uv.yMax()};
    if (bottom == top) {
        Vector2 a = Project(m.MultiplyPoint({r.x, r.y, 0})), b = Project(m.MultiplyPoint({r.xMax(), r.y, 0}));
        Vector2 c = Project(m.MultiplyPoint({r.x, r.yMax(), 0}));
        if (std::fabs(a.y - b.y) <= 0.01f && std::fabs(a.x - c.x) <= 0.01f) {
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    Rect cell(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]);
                    // Columns or rows without size, such as a middle squeezed to nothing, are
                    // skipped.
                    if (cell.width <= 0 || cell.height <= 0) continue;
                    BlitQuad(tex, m, cell, Rect(us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]), bottom);
                }
            return;
        }
    }
    thread_local std::vector<RenderVertex> v;
    thread_local std::vector<int> idx;
    v.clear();
    idx.clear();
    for (int j = 0; j < 4; ++j) {
        // Colour follows the height of each grid line, so the gradient runs unbroken across the
        // three rows of cells.
        float t = r.height > 0 ? (ys[j] - r.y) / r.height : 0;
        Color c = Color::Lerp(bottom, top, t);
        for (int i = 0; i < 4; ++i) v.push_back({{xs[i], ys[j], 0}, c, {us[i], vs[j]}});
    }
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // The grid has four vertices a row, so a + 1 is to the right and a + 4 above. The
            // middle cell has a = 5 and gives triangles 5, 6, 10 and 5, 10, 9.
            int a = j * 4 + i;
            idx.insert(idx.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
        }
    DrawTriangles(tex, m, v, idx);
}

// Null means that no exact picture suits: the shape is tilted, rounds to nothing or is too large.
// Callers then fall back to the disc.
Texture* RenderContext::ShapePicture(const Matrix4x4& m, const Rect& r, float radius) {
    radius = std::clamp(radius, 0.f, std::min(r.width, r.height) / 2.f);
    Vector2 a = Project(m.MultiplyPoint({r.x, r.y, 0})), b = Project(m.MultiplyPoint({r.xMax(), r.y, 0}));
    Vector2 c = Project(m.MultiplyPoint({r.x, r.yMax(), 0}));
    int w = static_cast<int>(std::lround(std::fabs(b.x - a.x))), h = static_cast<int>(std::lround(std::fabs(c.y - a.y)));
    // Up to 2048 pixels a side: a full-width card on a 1920-pixel screen too, which drawn in
    // slices showed its joins as faint lines.
    constexpr int kLargest = 2048;
    if (std::fabs(a.y - b.y) > 0.01f || std::fabs(a.x - c.x) > 0.01f || w <= 0 || h <= 0 || w > kLargest || h > kLargest)
        return nullptr;
    // Turns the radius into pixels by the width's scale: 0.5 in a rectangle 2 wide, drawn 200
    // pixels across, is 50.
    int rp = static_cast<int>(std::lround(radius * w / std::max(r.width, 1e-6f)));
    // Rounding can pass the half: a circle 5 pixels across gives 2.5, rounded to 3, and is cut to
    // 2 so that MakeRounded's core keeps a valid range.
    return RoundedPicture(w, h, std::min(rp, std::min(w, h) / 2));
}

void RenderContext::DrawRoundedRect(const Matrix4x4& m, const Rect& r, float radius, const Color& bottom,
                                    const Color& top) {
    radius = std::clamp(radius, 0.f, std::min(r.width, r.height) / 2.f);
    if (radius <= 0) {
        DrawQuad(White(), m, r, Rect(0.25f, 0.25f, 0.5f, 0.5f), bottom, top);
        return;
    }
    // Upright shapes use a picture of exactly their size, so that their soft edge stays one pixel wide.
    if (Texture* pic = ShapePicture(m, r, radius)) {
        DrawQuad(pic, m, r, Rect(0, 0, 1, 1), bottom, top);
        return;
    }
    // Borders of half the texture put a quarter of the disc in each corner, while the middle
    // slices stretch its centre lines.
    DrawSliced(Disc(), m, r, Vector4{radius, radius, radius, radius}, Rect(0, 0, 1, 1), Vector4{0.5f, 0.5f, 0.5f, 0.5f},
               bottom, top);
}

void RenderContext::DrawDisc(const Matrix4x4& m, const Vector2& c, float radius, const Color& col) {
    // A square whose corner radius is half its side is a circle, so discs share the rounded
    // pictures.
    Rect r(c.x - radius, c.y - radius, radius * 2, radius * 2);
    Texture* pic = ShapePicture(m, r, radius);
    DrawQuad(pic ? pic : Disc(), m, r, Rect(0, 0, 1, 1), col, col);
}

void RenderContext::SetClip(const Rect* px) {
    clipped_ = px != nullptr;
    // A clip alters all the drawing after it, so its step has no bounds: a changed clip may touch
    // anything.
    backend_.BeginStep(std::nullopt);
    if (!px) {
        backend_.Record(static_cast<unsigned char>('n'));
        backend_.SetClip(nullptr);
        return;
    }
    SDL_Rect r{static_cast<int>(std::floor(px->x)), static_cast<int>(std::floor(px->y)),
               static_cast<int>(std::ceil(px->width)), static_cast<int>(std::ceil(px->height))};
    if (r.w <= 0 || r.h <= 0) r = {0, 0, 1, 1};
    // Kept for FillRect, which reads it only while clipped_ is set; removing the clip leaves the
    // old value here.
    clip_ = r;
    backend_.Record(static_cast<unsigned char>('c'));
    for (int v : {r.x, r.y, r.w, r.h}) backend_.Record(v);
    backend_.SetClip(&r);
}

void RenderContext::FillRect(const Rect& px, const Color& c) {
    SDL_Rect r{static_cast<int>(px.x), static_cast<int>(px.y), static_cast<int>(std::ceil(px.width)),
               static_cast<int>(std::ceil(px.height))};
    auto covers = [&](const SDL_Rect& a) { return a.x <= 0 && a.y <= 0 && a.x + a.w >= width_ && a.y + a.h >= height_; };
    // The clip must cover the target too, because Clear replaces the whole picture and would paint
    // outside a smaller one.
    if (covers(r) && (!clipped_ || covers(clip_))) {
        // The whole target in one opaque colour: a clear, which also makes what came before moot.
        backend_.Clear(c);
        return;
    }
    backend_.BeginStep(std::array<float, 4>{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.x + r.w),
                                            static_cast<float>(r.y + r.h)});
    backend_.Record(static_cast<unsigned char>('F'));
    for (int v : {r.x, r.y, r.w, r.h}) backend_.Record(v);
    // Alpha is left out because the fill is opaque whatever the colour says.
    for (Uint8 v : {Byte(c.r), Byte(c.g), Byte(c.b)}) backend_.Record(v);
    backend_.Draw([&](SDL_Renderer* target) {
        // Opaque: no blending, which the software back end does many times faster.
        SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(target, Byte(c.r), Byte(c.g), Byte(c.b), 255);
        SDL_RenderFillRect(target, &r);
        // Restores blending, since the draw mode belongs to the renderer and would carry over to
        // later fills and lines.
        SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
    });
}

}  // namespace vl
