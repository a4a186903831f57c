#pragma once
// What a drawable gets while a frame is drawn: the back end, the view of
// the camera (or of the widget root) that maps world points to screen
// pixels, the light tint, and the primitives every drawable is built from
// (textured triangles, nine-sliced rectangles, discs).
#include <cstdint>
#include <memory>
#include <vector>

#include <SDL_rect.h>

#include "platform/core/Math.h"

struct SDL_Renderer;

namespace vl {

class RenderBackend;
class Texture;

struct RenderVertex {
    Vector3 position;  // local units, mapped through the drawable's matrix
    Color color;
    Vector2 uv;
};

class RenderContext {
public:
    explicit RenderContext(RenderBackend& backend);

    RenderBackend& backend() const { return backend_; }
    SDL_Renderer* sdl() const { return sdl_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // World (or widget-root) space to view space, then view units to pixels.
    void SetView(const Matrix4x4& worldToView, float pixelsPerUnit, bool perspective, float focal,
                 const Rect& viewportPixels);
    // Screen pixel (origin top-left, as the back end draws) of a world point.
    Vector2 Project(const Vector3& world) const;
    float pixelsPerUnit() const { return pixelsPerUnit_; }

    // Multiplies every colour drawn (scene light; widget panels set it to white).
    Color tint = Color::white();

    // Triangles (indices into `verts`, or consecutive triples when `indices` is empty),
    // positions through `localToWorld`, coloured and textured (white when `tex` is null).
    void DrawTriangles(Texture* tex, const Matrix4x4& localToWorld, const std::vector<RenderVertex>& verts,
                       const std::vector<int>& indices);
    // A quad over `rect` (local units) with `uv` (0..1, bottom-left origin), colours bottom and top.
    void DrawQuad(Texture* tex, const Matrix4x4& m, const Rect& rect, const Rect& uv, const Color& bottom,
                  const Color& top);
    // A nine-sliced quad: `border` (left, bottom, right, top) in local units keeps its size,
    // `uvBorder` is the same border in texture 0..1 units.
    void DrawSliced(Texture* tex, const Matrix4x4& m, const Rect& rect, const Vector4& border, const Rect& uv,
                    const Vector4& uvBorder, const Color& bottom, const Color& top);
    // A rounded rectangle (radius in local units, clamped to half the short side) with a soft edge.
    void DrawRoundedRect(const Matrix4x4& m, const Rect& rect, float radius, const Color& bottom, const Color& top);
    void DrawDisc(const Matrix4x4& m, const Vector2& centre, float radius, const Color& c);
    // A white rounded rectangle (a disc when square with half-side radius) of exactly the
    // rectangle's drawn pixel size, mapped 0..1 over it; null when it is not drawn upright.
    Texture* ShapePicture(const Matrix4x4& m, const Rect& rect, float radius);

    // Clipping in screen pixels (top-left origin); null for none.
    void SetClip(const Rect* pixels);
    // An opaque rectangle in screen pixels (top-left origin), within the clip; its alpha is ignored.
    void FillRect(const Rect& pixels, const Color& colour);

    // Shared pictures: plain white, and an anti-aliased disc for rounded shapes.
    Texture* White();
    Texture* Disc();

    std::uint64_t drawCalls = 0;

private:
    // A scaled copy when the quad is upright; false when it is not.
    bool BlitQuad(Texture* tex, const Matrix4x4& m, const Rect& rect, const Rect& uv, const Color& color);
    // A vertical gradient as a copy of a kept picture when the quad is upright; false when it is not.
    bool BlitGradient(const Matrix4x4& m, const Rect& rect, const Color& bottom, const Color& top);
    void RecordPicture(char kind, const Texture* tex);
    RenderBackend& backend_;
    SDL_Renderer* sdl_;
    int width_, height_;
    Matrix4x4 view_;
    float pixelsPerUnit_ = 1;
    bool perspective_ = false;
    float focal_ = 1;
    Rect viewport_;
    bool clipped_ = false;
    SDL_Rect clip_{};
};

}  // namespace vl
