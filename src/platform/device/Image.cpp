/*
 * Turns encoded picture bytes into RGBA pixels and back, and scales them down, using SDL surfaces
 * as go-betweens. Decoding checks the size in the header, lets SDL_image decode, converts to one
 * pixel format and copies the rows into the image's own buffer. Encoding and scaling go the other
 * way: they wrap that buffer in a surface without copying it. PNG output is collected in a string
 * through a small write-only SDL stream.
 */
#include "platform/device/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/device/Files.h"

namespace vl {
namespace {

std::uint32_t Be32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// The size a PNG or JPEG says it has, before anything is decoded; false when unknown.
bool HeaderSize(const std::string& b, long& w, long& h) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data());
    // After the 8-byte signature come the first chunk's length and type, 4 bytes each, so the
    // width is at 16 and the height at 20.
    if (b.size() >= 24 && std::memcmp(p, "\x89PNG\r\n\x1a\n", 8) == 0) {
        w = Be32(p + 16);
        h = Be32(p + 20);
        return true;
    }
    if (b.size() >= 4 && p[0] == 0xFF && p[1] == 0xD8) {
        size_t i = 2;
        // The bound keeps the furthest read, p[i + 8], inside the data.
        while (i + 9 < b.size()) {
            if (p[i] != 0xFF) return false;
            unsigned char m = p[i + 1];
            size_t len = (size_t(p[i + 2]) << 8) | p[i + 3];
            // Frame headers carry the size. The three excluded markers share their range but are
            // other kinds of segment.
            bool sof = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
            if (sof) {
                h = (long(p[i + 5]) << 8) | p[i + 6];
                w = (long(p[i + 7]) << 8) | p[i + 8];
                return true;
            }
            // The length counts its own two bytes but not the marker's: a segment at 2 with length
            // 16 is followed by one at 20.
            i += 2 + len;
        }
    }
    return false;
}

struct Sink {
    std::string* out;
};

size_t SinkWrite(SDL_RWops* ctx, const void* ptr, size_t size, size_t num) {
    auto* s = static_cast<Sink*>(ctx->hidden.unknown.data1);
    s->out->append(static_cast<const char*>(ptr), size * num);
    // SDL expects the number of items written, not bytes.
    return num;
}

Sint64 SinkSize(SDL_RWops* ctx) { return static_cast<Sint64>(static_cast<Sink*>(ctx->hidden.unknown.data1)->out->size()); }
// Writing only appends, so a seek moves nothing and reports the end, which is also the current
// position.
Sint64 SinkSeek(SDL_RWops* ctx, Sint64, int) { return SinkSize(ctx); }
// Frees the stream alone; the string belongs to the caller of EncodePng.
int SinkClose(SDL_RWops* ctx) {
    SDL_FreeRW(ctx);
    return 0;
}

// The surface borrows the image's pixels, so the image must outlive it and keep its size. The
// const_cast means that a surface over a const image may only be read.
SDL_Surface* Wrap(const Image& img) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(img.pixels().data()), img.width(), img.height(), 32,
                                              img.width() * 4, SDL_PIXELFORMAT_RGBA32);
}

}  // namespace

void Image::Reset(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // Widened before multiplying: 30000 x 30000 x 4 would overflow an int. The new pixels are
    // transparent black.
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

// Red is in the top byte: 255, 128, 0, 255 gives 0xFF8000FF. Outside the picture the result is 0,
// the same as a transparent black pixel.
std::uint32_t Image::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

bool Image::Decode(const std::string& bytes, int maxSide) {
    long w = 0, h = 0;
    // An unknown header passes here and is judged by its decoded size below.
    if (HeaderSize(bytes, w, h) && (w <= 0 || h <= 0 || w > maxSide || h > maxSide)) {
        Log::Error("Image :: refused a picture of " + std::to_string(w) + "x" + std::to_string(h) + " (larger than " +
                   std::to_string(maxSide) + ")");
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream, on failure too.
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) {
        Log::Error(std::string("Image :: cannot decode the picture (") + IMG_GetError() + ")");
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return false;
    if (rgba->w > maxSide || rgba->h > maxSide) {
        Log::Error("Image :: refused a picture larger than " + std::to_string(maxSide));
        SDL_FreeSurface(rgba);
        return false;
    }
    // Reached only when all checks passed, so a failed Decode leaves the former picture in place.
    Reset(rgba->w, rgba->h);
    // Copied by rows because a surface's rows may be padded beyond width x 4 bytes.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(width_) * 4);
    SDL_FreeSurface(rgba);
    return true;
}

bool Image::LoadFile(const std::string& path, int maxSide) {
    std::string bytes;
    if (!Files::ReadBytes(path, bytes)) {
        Log::Error("Image :: cannot read " + path);
        return false;
    }
    return Decode(bytes, maxSide);
}

bool Image::EncodePng(std::string& out) const {
    if (empty()) return false;
    SDL_Surface* s = Wrap(*this);
    if (!s) return false;
    out.clear();
    Sink sink{&out};
    SDL_RWops* rw = SDL_AllocRW();
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &sink;
    rw->write = SinkWrite;
    rw->size = SinkSize;
    rw->seek = SinkSeek;
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->close = SinkClose;
    // The 1 closes the stream through SinkClose, while the sink on this stack frame still exists.
    bool ok = IMG_SavePNG_RW(s, rw, 1) == 0;
    SDL_FreeSurface(s);
    if (!ok) Log::Error(std::string("Image :: cannot encode PNG (") + IMG_GetError() + ")");
    return ok;
}

bool Image::SavePng(const std::string& path) const {
    std::string png;
    // A failed encoding never touches the file.
    return EncodePng(png) && Files::WriteAtomic(path, png, 0600);
}

Image Image::Fitted(int maxSide) const {
    int longer = std::max(width_, height_);
    // Never enlarges; a bound of 0 or less also gives a plain copy.
    if (maxSide <= 0 || longer <= maxSide) return *this;
    double k = static_cast<double>(maxSide) / longer;
    Image out;
    // Rounds to the nearest pixel: 4000x3000 with a bound of 1000 gives 1000x750. The minimum of 1
    // keeps a 4000x1 strip from losing its height.
    out.Reset(std::max(1, static_cast<int>(width_ * k + 0.5)), std::max(1, static_cast<int>(height_ * k + 0.5)));
    SDL_Surface* src = Wrap(*this);
    SDL_Surface* dst = Wrap(out);
    // Falls back to unsmoothed scaling if the linear one refuses.
    if (src && dst && SDL_SoftStretchLinear(src, nullptr, dst, nullptr) != 0) SDL_SoftStretch(src, nullptr, dst, nullptr);
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
    return out;
}

}  // namespace vl
