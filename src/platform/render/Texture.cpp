/*
 * Keeps a picture's pixels in an SDL surface and, on demand, a copy of them in a renderer. Loaded,
 * decoded and blank pictures all pass through FromSurface, so the pixel code can count on four
 * bytes per pixel in R, G, B, A order. Surface rows run from the top while callers count from the
 * bottom, so pixel access flips y. Edits become visible only after Apply raises the revision,
 * which Upload compares, together with the back end's id, to reuse, refresh or recreate the copy.
 */
#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/render/RenderBackend.h"

namespace vl {
namespace {

// SDL expects the number of items written, not bytes; a smaller number would signal an error.
size_t WriteToString(SDL_RWops* ctx, const void* ptr, size_t size, size_t num) {
    auto* out = static_cast<std::string*>(ctx->hidden.unknown.data1);
    out->append(static_cast<const char*>(ptr), size * num);
    return num;
}
// The stream only appends: seek and size answer -1 for unsupported, and read delivers nothing.
Sint64 NoSeek(SDL_RWops*, Sint64, int) { return -1; }
Sint64 NoSize(SDL_RWops*) { return -1; }
size_t NoRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
// Frees the stream made in EncodeToPNG, which therefore must not free it again.
int CloseOps(SDL_RWops* ctx) { SDL_FreeRW(ctx); return 0; }

// Clamping prevents wrap-around and the added half rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
Uint8 Byte(float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.f + 0.5f); }

// Ids count up and are not reused, unlike addresses, so something cached for a destroyed texture
// can't be mistaken for a new one.
std::uint64_t gNextTextureId = 1;

}  // namespace

Texture::Texture() : id_(gNextTextureId++) {}

std::shared_ptr<Texture> Texture::Masked(const Texture& pic, const Texture& mask, const Vector2& scale, const Vector2& offset) {
    int w = pic.width(), h = pic.height();
    auto out = Create(w, h);
    // If either picture has no pixels, the result stays fully transparent.
    if (!out || !pic.surface_ || !mask.surface_) return out;
    SDL_Surface* src = pic.surface_;
    SDL_Surface* dst = out->surface_;
    SDL_Surface* m = mask.surface_;
    for (int y = 0; y < h; ++y) {
        const Uint8* sp = static_cast<const Uint8*>(src->pixels) + y * src->pitch;
        Uint8* dp = static_cast<Uint8*>(dst->pixels) + y * dst->pitch;
        // Samples at pixel centres with v growing upwards: in a picture 4 rows high, the top row y
        // = 0 gives v = 3.5 / 4 = 0.875 before scale and offset.
        float v = (h - 1 - y + 0.5f) / h * scale.y + offset.y;
        for (int x = 0; x < w; ++x) {
            float u = (x + 0.5f) / w * scale.x + offset.x;
            float a = 0;
            if (u >= 0 && u < 1 && v >= 0 && v < 1) {
                // The upper limits matter at the edges: v = 0 gives exactly m->h, one row past the
                // end, and rounding can do the same for u.
                int mx = std::min(m->w - 1, static_cast<int>(u * m->w));
                int my = std::min(m->h - 1, static_cast<int>((1 - v) * m->h));
                a = static_cast<const Uint8*>(m->pixels)[my * m->pitch + mx * 4 + 3] / 255.f;
            }
            dp[x * 4 + 0] = sp[x * 4 + 0];
            dp[x * 4 + 1] = sp[x * 4 + 1];
            dp[x * 4 + 2] = sp[x * 4 + 2];
            dp[x * 4 + 3] = static_cast<Uint8>(sp[x * 4 + 3] * a + 0.5f);
        }
    }
    out->Apply();
    return out;
}

const std::initializer_list<const char*>& Texture::Extensions() {
    static const std::initializer_list<const char*> exts = {"png", "jpg", "jpeg"};
    return exts;
}

// The surface is consumed on every path, including failure, so the caller must not free it
// afterwards.
std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        // The source is freed before the result is checked, so a failed conversion doesn't leak
        // it.
        SDL_FreeSurface(s);
        if (!c) return nullptr;
        s = c;
    }
    auto t = std::make_shared<Texture>();
    t->surface_ = s;
    return t;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path) {
    // Local picture addresses ("file:///…") are plain paths.
    std::string file = path.rfind("file://", 0) == 0 ? path.substr(7) : path;
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) {
        Log::Error("Texture :: cannot read " + path + ": " + IMG_GetError());
        return nullptr;
    }
    return FromSurface(s);
}

std::shared_ptr<Texture> Texture::LoadImage(const std::string& bytes) {
    if (bytes.empty()) return nullptr;
    // The stream reads the caller's bytes in place without copying them, which works because
    // decoding finishes before this method returns.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream to SDL_image, which closes it whether or not decoding succeeds.
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) {
        Log::Error(std::string("Texture :: the bytes are not a picture: ") + IMG_GetError());
        return nullptr;
    }
    return FromSurface(s);
}

std::shared_ptr<Texture> Texture::Create(int width, int height) {
    // Sizes below 1 are raised to 1, so Create(0, 0) gives a 1 by 1 picture.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, 0);
    return FromSurface(s);
}

Texture::~Texture() {
    // Destroying an SDL renderer also destroys its textures, so the copy may be released here only
    // while its back end is still live.
    if (uploaded_ && RenderBackend::IsLive(uploadedFor_)) SDL_DestroyTexture(uploaded_);
    if (surface_) SDL_FreeSurface(surface_);
}

int Texture::width() const { return surface_ ? surface_->w : 0; }
int Texture::height() const { return surface_ ? surface_->h : 0; }

Color Texture::GetPixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::clear();
    // In a picture 10 rows high, y = 0 reads stored row 9. Rows are stepped by pitch because SDL
    // may pad them beyond width * 4 bytes.
    const Uint8* p = static_cast<const Uint8*>(surface_->pixels) + (surface_->h - 1 - y) * surface_->pitch + x * 4;
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::SetPixel(int x, int y, const Color& c) {
    // Writes outside the picture are ignored. The revision isn't touched, so a batch of pixels
    // needs just one Apply at the end.
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return;
    Uint8* p = static_cast<Uint8*>(surface_->pixels) + (surface_->h - 1 - y) * surface_->pitch + x * 4;
    p[0] = Byte(c.r); p[1] = Byte(c.g); p[2] = Byte(c.b); p[3] = Byte(c.a);
}

std::string Texture::EncodeToPNG() const {
    std::string out;
    if (!surface_) return out;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return out;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->write = WriteToString;
    rw->read = NoRead;
    rw->seek = NoSeek;
    rw->size = NoSize;
    rw->close = CloseOps;
    if (IMG_SavePNG_RW(surface_, rw, 1) != 0) {
        Log::Error(std::string("Texture :: PNG encoding failed: ") + IMG_GetError());
        // Drops any partial output, since SavePng takes an empty string as failure.
        out.clear();
    }
    return out;
}

bool Texture::SavePng(const std::string& path) const {
    std::string png = EncodeToPNG();
    if (png.empty()) return false;
    // The data goes to a neighbouring file first and is renamed at the end, so a failed write
    // leaves an existing picture at `path` untouched.
    std::string tmp = path + ".tmp";
    {
        // The inner block ends the stream's life, closing the file before the rename.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(png.data(), static_cast<std::streamsize>(png.size()));
        if (!f) { std::remove(tmp.c_str()); return false; }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) { std::remove(tmp.c_str()); return false; }
    return true;
}

// Needs surface_ and an uploaded_ of the same size; Upload ensures both before calling.
void Texture::CopyToUploaded() {
    // The buffer is kept between calls to avoid an allocation per upload, so it retains room for
    // the largest picture the thread has converted.
    thread_local std::vector<Uint32> pixels;
    pixels.resize(static_cast<size_t>(surface_->w) * surface_->h);
    int pitch = surface_->w * 4;
    SDL_ConvertPixels(surface_->w, surface_->h, SDL_PIXELFORMAT_RGBA32, surface_->pixels, surface_->pitch,
                      SDL_PIXELFORMAT_ARGB8888, pixels.data(), pitch);
    // In ARGB8888 the top byte is alpha, so one value below 0xff makes the whole picture count as
    // not opaque.
    uploadedOpaque_ = std::all_of(pixels.begin(), pixels.end(), [](Uint32 p) { return (p >> 24) == 0xff; });
    SDL_UpdateTexture(uploaded_, nullptr, pixels.data(), pitch);
}

SDL_Texture* Texture::Upload(SDL_Renderer* r, std::uint64_t backendId) {
    if (!surface_ || !r) return nullptr;
    if (uploaded_ && uploadedFor_ == backendId && uploadedRevision_ == revision_) return uploaded_;
    // Same back end but newer pixels: the existing copy is overwritten, so its SDL_Texture pointer
    // stays the same.
    if (uploaded_ && uploadedFor_ == backendId && RenderBackend::IsLive(backendId)) {
        CopyToUploaded();
        uploadedRevision_ = revision_;
        return uploaded_;
    }
    // What remains belongs to another back end or to one that is gone; only a live one still needs
    // its texture destroyed.
    if (uploaded_ && RenderBackend::IsLive(uploadedFor_)) SDL_DestroyTexture(uploaded_);
    // ARGB8888, the drawing surface's own format: SDL's software back end blends and tints
    // such copies on its fast paths (and OpenGL takes it as it is).
    uploaded_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, surface_->w, surface_->h);
    // uploaded_ is null after a failure, so the next call tries again.
    if (!uploaded_) return nullptr;
    CopyToUploaded();
    SDL_SetTextureBlendMode(uploaded_, SDL_BLENDMODE_BLEND);
    // The filter is read only when the copy is created, so filterMode has to be set before the
    // first upload.
    SDL_SetTextureScaleMode(uploaded_, filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    uploadedFor_ = backendId;
    uploadedRevision_ = revision_;
    return uploaded_;
}

}  // namespace vl
