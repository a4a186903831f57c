#include "platform/render/RenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include "platform/core/Log.h"

namespace vl {
namespace {

std::unordered_set<std::uint64_t>& LiveBackends() {
    static auto* live = new std::unordered_set<std::uint64_t>();
    return *live;
}
std::uint64_t gNextBackendId = 1;

Uint8 ToByte(float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.f + 0.5f); }

bool SaveRendererPng(SDL_Renderer* r, int w, int h, const std::string& path) {
    std::string why = RenderBackend::ScreenshotTargetProblem(path);
    if (!why.empty()) {
        Log::Error("RenderBackend :: cannot write the screenshot " + path + ": " + why);
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return false;
    bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    // The temporary is made new, never through a link left in its place.
    std::string tmp = path + ".tmp";
    ::unlink(tmp.c_str());
    int fd = ok ? ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644) : -1;
    if (ok && fd < 0) {
        ok = false;
        why = std::strerror(errno);
    }
    FILE* f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (fd >= 0 && !f) ::close(fd);
    SDL_RWops* rw = f ? SDL_RWFromFP(f, SDL_TRUE) : nullptr;
    if (f && !rw) std::fclose(f);
    ok = ok && rw && IMG_SavePNG_RW(shot, rw, 1) == 0;
    SDL_FreeSurface(shot);
    // Checked again just before the rename: only a file or nothing is replaced.
    if (ok && !(why = RenderBackend::ScreenshotTargetProblem(path)).empty()) ok = false;
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    if (!ok) {
        std::remove(tmp.c_str());
        Log::Error("RenderBackend :: cannot write the screenshot " + path + ": " + (why.empty() ? SDL_GetError() : why));
    }
    return ok;
}

// What both back ends share: one SDL renderer that clears, presents and reads back.
class SdlBackend : public RenderBackend {
public:
    explicit SdlBackend(SDL_Renderer* r) : renderer_(r) {}
    ~SdlBackend() override {
        if (renderer_) SDL_DestroyRenderer(renderer_);
    }
    SDL_Renderer* sdl() const override { return renderer_; }
    bool SavePng(const std::string& path) override { return SaveRendererPng(renderer_, width(), height(), path); }

protected:
    void PresentNow() override { SDL_RenderPresent(renderer_); }
    SDL_Renderer* renderer_;
};

class WindowBackend : public SdlBackend {
public:
    WindowBackend(SDL_Window* w, SDL_Renderer* r) : SdlBackend(r), window_(w) {}
    ~WindowBackend() override {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        if (window_) SDL_DestroyWindow(window_);
    }
    int width() const override { int w = 0, h = 0; SDL_GetRendererOutputSize(renderer_, &w, &h); return w; }
    int height() const override { int w = 0, h = 0; SDL_GetRendererOutputSize(renderer_, &w, &h); return h; }
    bool isWindow() const override { return true; }
    bool SetFullScreen(bool on) override {
        if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) return true;
        Log::Error(std::string("RenderBackend :: cannot switch full screen: ") + SDL_GetError());
        return false;
    }
    std::uint32_t windowFlags() const override { return SDL_GetWindowFlags(window_); }

private:
    SDL_Window* window_;
};

class OffscreenBackend : public SdlBackend {
public:
    OffscreenBackend(SDL_Surface* s, SDL_Renderer* r) : SdlBackend(r), surface_(s) {}
    ~OffscreenBackend() override {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        if (surface_) SDL_FreeSurface(surface_);
    }
    int width() const override { return surface_->w; }
    int height() const override { return surface_->h; }
    bool isWindow() const override { return false; }

private:
    SDL_Surface* surface_;
};

}  // namespace

RenderBackend::RenderBackend() : id_(gNextBackendId++) { LiveBackends().insert(id_); }
RenderBackend::~RenderBackend() { LiveBackends().erase(id_); }
bool RenderBackend::IsLive(std::uint64_t id) { return LiveBackends().count(id) > 0; }

std::string RenderBackend::ScreenshotTargetProblem(const std::string& path) {
    if (path.empty()) return "no file name";
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? "" : std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return "it is a folder";
    if (S_ISLNK(st.st_mode)) return "it is a link";
    if (!S_ISREG(st.st_mode)) return "it is not a regular file (a device, pipe or socket)";
    return "";
}

void RenderBackend::BeginFrame(const Color& clear) {
    recording_ = false;
    record_.clear();
    Clear(clear);
}

void RenderBackend::Clear(const Color& c) {
    // Everything drawn before is covered: only the clear is left to do.
    clear_ = c;
    clearPending_ = !recording_;
    record_.clear();
    Record(static_cast<unsigned char>('C'));
    Record(ToByte(c.r));
    Record(ToByte(c.g));
    Record(ToByte(c.b));
}

void RenderBackend::FlushClear() {
    if (!clearPending_) return;
    clearPending_ = false;
    SDL_Renderer* r = sdl();
    SDL_SetRenderDrawColor(r, ToByte(clear_.r), ToByte(clear_.g), ToByte(clear_.b), 255);
    SDL_RenderClear(r);
}

SDL_Renderer* RenderBackend::Target() {
    if (recording_) return nullptr;
    FlushClear();
    return sdl();
}

void RenderBackend::Present() {
    FlushClear();
    PresentNow();
    ++presents_;
    last_.swap(record_);
    record_.clear();
    lastValid_ = true;
}

void RenderBackend::BeginRecord() {
    recording_ = true;
    clearPending_ = false;
    record_.clear();
}

bool RenderBackend::EndRecord() {
    recording_ = false;
    bool changed = !lastValid_ || record_ != last_;
    record_.clear();
    return changed;
}

void RenderBackend::Record(const void* bytes, std::size_t size) {
    const auto* b = static_cast<const unsigned char*>(bytes);
    record_.insert(record_.end(), b, b + size);
}

std::unique_ptr<RenderBackend> RenderBackend::CreateWindow(int width, int height, const std::string& title) {
    // The accelerated renderer SDL picks first on a desktop is OpenGL; a window made without the
    // OpenGL flag would be destroyed and made again by it. Drivers without OpenGL (dummy) get a plain one.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    bool openGl = !forced || !*forced || std::string(forced) == "opengl";
    SDL_Window* w = openGl ? SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                              height, flags | SDL_WINDOW_OPENGL)
                           : nullptr;
    if (!w)
        w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w) {
        Log::Error(std::string("RenderBackend :: cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        Log::Error(std::string("RenderBackend :: no renderer: ") + SDL_GetError());
        SDL_DestroyWindow(w);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    return std::make_unique<WindowBackend>(w, r);
}

std::unique_ptr<RenderBackend> RenderBackend::CreateOffscreen(int width, int height) {
    // ARGB8888: the format SDL's software blitters have fast paths for (tinted and blended copies).
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        SDL_FreeSurface(s);
        Log::Error(std::string("RenderBackend :: no software renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    return std::make_unique<OffscreenBackend>(s, r);
}

}  // namespace vl
