#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/render/RenderBackend.h"

namespace vl {
namespace {

size_t WriteToString(SDL_RWops* ctx, const void* ptr, size_t size, size_t num) {
    auto* out = static_cast<std::string*>(ctx->hidden.unknown.data1);
    out->append(static_cast<const char*>(ptr), size * num);
    return num;
}
Sint64 NoSeek(SDL_RWops*, Sint64, int) { return -1; }
Sint64 NoSize(SDL_RWops*) { return -1; }
size_t NoRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int CloseOps(SDL_RWops* ctx) { SDL_FreeRW(ctx); return 0; }

Uint8 Byte(float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.f + 0.5f); }

}  // namespace

const std::initializer_list<const char*>& Texture::Extensions() {
    static const std::initializer_list<const char*> exts = {"png", "jpg", "jpeg"};
    return exts;
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!c) return nullptr;
        s = c;
    }
    auto t = std::make_shared<Texture>();
    t->surface_ = s;
    return t;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        Log::Error("Texture :: cannot read " + path + ": " + IMG_GetError());
        return nullptr;
    }
    return FromSurface(s);
}

std::shared_ptr<Texture> Texture::LoadImage(const std::string& bytes) {
    if (bytes.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) {
        Log::Error(std::string("Texture :: the bytes are not a picture: ") + IMG_GetError());
        return nullptr;
    }
    return FromSurface(s);
}

std::shared_ptr<Texture> Texture::Create(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, 0);
    return FromSurface(s);
}

Texture::~Texture() {
    if (uploaded_ && RenderBackend::IsLive(uploadedFor_)) SDL_DestroyTexture(uploaded_);
    if (surface_) SDL_FreeSurface(surface_);
}

int Texture::width() const { return surface_ ? surface_->w : 0; }
int Texture::height() const { return surface_ ? surface_->h : 0; }

Color Texture::GetPixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::clear();
    const Uint8* p = static_cast<const Uint8*>(surface_->pixels) + (surface_->h - 1 - y) * surface_->pitch + x * 4;
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::SetPixel(int x, int y, const Color& c) {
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
        out.clear();
    }
    return out;
}

bool Texture::SavePng(const std::string& path) const {
    std::string png = EncodeToPNG();
    if (png.empty()) return false;
    std::string tmp = path + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(png.data(), static_cast<std::streamsize>(png.size()));
        if (!f) { std::remove(tmp.c_str()); return false; }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) { std::remove(tmp.c_str()); return false; }
    return true;
}

SDL_Texture* Texture::Upload(SDL_Renderer* r, std::uint64_t backendId) {
    if (!surface_ || !r) return nullptr;
    if (uploaded_ && uploadedFor_ == backendId && uploadedRevision_ == revision_) return uploaded_;
    if (uploaded_ && uploadedFor_ == backendId && RenderBackend::IsLive(backendId)) {
        SDL_UpdateTexture(uploaded_, nullptr, surface_->pixels, surface_->pitch);
        uploadedRevision_ = revision_;
        return uploaded_;
    }
    if (uploaded_ && RenderBackend::IsLive(uploadedFor_)) SDL_DestroyTexture(uploaded_);
    uploaded_ = SDL_CreateTextureFromSurface(r, surface_);
    if (!uploaded_) return nullptr;
    SDL_SetTextureBlendMode(uploaded_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(uploaded_, filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    uploadedFor_ = backendId;
    uploadedRevision_ = revision_;
    return uploaded_;
}

}  // namespace vl
