#pragma once
// A picture in memory (RGBA pixels) that the drawing back ends upload on
// first use. Loaded from PNG or JPEG files, decoded from downloaded bytes,
// drawn into at run time (emoji glyphs, text), and encoded back to PNG.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Asset.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace vl {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

class Texture : public Asset {
public:
    static const std::initializer_list<const char*>& Extensions();
    static std::shared_ptr<Texture> LoadFile(const std::string& path);
    // Decodes PNG or JPEG bytes; null (and a logged line) when they are not a picture.
    static std::shared_ptr<Texture> LoadImage(const std::string& bytes);
    // Takes ownership of the surface (converted to RGBA when needed).
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
    // A blank (transparent) picture.
    static std::shared_ptr<Texture> Create(int width, int height);

    ~Texture() override;

    int width() const;
    int height() const;
    SDL_Surface* surface() const { return surface_; }

    Color GetPixel(int x, int y) const;
    // Pixels are counted from the bottom-left corner, as drawing code expects.
    void SetPixel(int x, int y, const Color& c);
    // Re-uploads after SetPixel.
    void Apply() { ++revision_; }
    // Changes with every Apply; with id() it tells whether a picture made from this one is stale.
    std::uint64_t revision() const { return revision_; }
    std::uint64_t id() const { return id_; }

    // This picture with its alpha multiplied by a mask's alpha, the mask placed over
    // the picture's 0..1 square by `scale` and `offset` (outside the mask: transparent).
    static std::shared_ptr<Texture> Masked(const Texture& picture, const Texture& mask, const Vector2& scale,
                                           const Vector2& offset);

    // The PNG encoding of the picture (empty on failure).
    std::string EncodeToPNG() const;
    bool SavePng(const std::string& path) const;

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    // The uploaded copy for a renderer (made or refreshed on demand).
    SDL_Texture* Upload(SDL_Renderer* r, std::uint64_t backendId);
    // True when every pixel of the uploaded copy is opaque (known from the last upload on).
    bool uploadedOpaque() const { return uploadedOpaque_; }

private:
    void CopyToUploaded();
    SDL_Surface* surface_ = nullptr;
    SDL_Texture* uploaded_ = nullptr;
    std::uint64_t uploadedFor_ = 0;
    std::uint64_t uploadedRevision_ = 0;
    bool uploadedOpaque_ = false;
    std::uint64_t revision_ = 1;
    std::uint64_t id_;
public:
    Texture();
};

}  // namespace vl
