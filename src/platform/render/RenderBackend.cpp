#include "platform/render/RenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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
    WindowBackend(SDL_Window* w, SDL_Renderer* r) : SdlBackend(r), window_(w) {
        SDL_RendererInfo info{};
        software_ = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    }
    // The software renderer draws into the window's own surface, which keeps the last picture.
    bool keepsPicture() const override { return software_; }
    bool pacedByDisplay() const override { return !software_; }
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
    bool software_ = false;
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
    steps_.clear();
    clip_.reset();
    redrawn_.clear();
    if (partialNext_) redrawn_.swap(nextRedrawn_);
    partialNext_ = false;
    nextRedrawn_.clear();
    Clear(clear);
}

void RenderBackend::Clear(const Color& c) {
    // Everything drawn before is covered: only the clear is left to do.
    clear_ = c;
    clearPending_ = !recording_;
    record_.clear();
    steps_.clear();
    BeginStep(std::nullopt);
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
    if (redrawn_.empty()) {
        SDL_RenderClear(r);
        return;
    }
    // SDL's clear ignores the clip: only the redrawn rectangles are painted over.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_RenderSetClipRect(r, nullptr);
    for (const auto& a : redrawn_) {
        SDL_Rect box{a[0], a[1], a[2] - a[0], a[3] - a[1]};
        SDL_RenderFillRect(r, &box);
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    ApplyClip(r, nullptr);
}

SDL_Renderer* RenderBackend::Target() {
    if (recording_) return nullptr;
    FlushClear();
    return sdl();
}

void RenderBackend::BeginStep(std::optional<std::array<float, 4>> bounds) {
    Step st{record_.size(), {0, 0, 0, 0}, bounds.has_value()};
    if (bounds) {
        // A pixel of margin for filtering, which samples beyond a picture's exact edge.
        const auto& b = *bounds;
        st.box = {static_cast<int>(std::floor(std::min(b[0], b[2]))) - 1, static_cast<int>(std::floor(std::min(b[1], b[3]))) - 1,
                  static_cast<int>(std::ceil(std::max(b[0], b[2]))) + 1, static_cast<int>(std::ceil(std::max(b[1], b[3]))) + 1};
    }
    steps_.push_back(st);
}

void RenderBackend::ApplyClip(SDL_Renderer* r, const std::array<int, 4>* within) {
    if (!within) {
        if (!clip_) {
            SDL_RenderSetClipRect(r, nullptr);
        } else {
            SDL_Rect c{(*clip_)[0], (*clip_)[1], (*clip_)[2] - (*clip_)[0], (*clip_)[3] - (*clip_)[1]};
            SDL_RenderSetClipRect(r, &c);
        }
        return;
    }
    std::array<int, 4> a = *within;
    if (clip_) a = {std::max(a[0], (*clip_)[0]), std::max(a[1], (*clip_)[1]), std::min(a[2], (*clip_)[2]), std::min(a[3], (*clip_)[3])};
    SDL_Rect c{a[0], a[1], std::max(0, a[2] - a[0]), std::max(0, a[3] - a[1])};
    SDL_RenderSetClipRect(r, &c);
}

void RenderBackend::SetClip(const SDL_Rect* clip) {
    if (clip)
        clip_ = std::array<int, 4>{clip->x, clip->y, clip->x + clip->w, clip->y + clip->h};
    else
        clip_.reset();
    if (!recording_ && redrawn_.empty()) ApplyClip(sdl(), nullptr);
}

void RenderBackend::Draw(const std::function<void(SDL_Renderer*)>& call) {
    SDL_Renderer* t = Target();
    if (!t) return;
    const Step* st = steps_.empty() ? nullptr : &steps_.back();
    // Off the target or outside the clip: nothing to draw, though the software back end would
    // still set up the copy (a wide scene keeps most of itself out of view).
    if (st && st->bounded) {
        const std::array<int, 4> within = clip_.value_or(std::array<int, 4>{0, 0, width(), height()});
        if (st->box[2] <= std::max(0, within[0]) || st->box[0] >= std::min(width(), within[2]) ||
            st->box[3] <= std::max(0, within[1]) || st->box[1] >= std::min(height(), within[3]))
            return;
    }
    if (redrawn_.empty()) {
        call(t);
        return;
    }
    for (const auto& a : redrawn_) {
        if (st && st->bounded && (st->box[2] <= a[0] || st->box[0] >= a[2] || st->box[3] <= a[1] || st->box[1] >= a[3]))
            continue;
        if (clip_ && ((*clip_)[2] <= a[0] || (*clip_)[0] >= a[2] || (*clip_)[3] <= a[1] || (*clip_)[1] >= a[3])) continue;
        ApplyClip(t, &a);
        call(t);
    }
    ApplyClip(t, nullptr);
}

std::optional<std::vector<std::array<int, 4>>> RenderBackend::ChangedAreas() const {
    if (steps_.empty() || lastSteps_.empty()) return std::nullopt;
    auto span = [](const std::vector<Step>& st, const std::vector<unsigned char>& rec, std::size_t i) {
        std::size_t b = st[i].begin, e = i + 1 < st.size() ? st[i + 1].begin : rec.size();
        return std::pair<const unsigned char*, std::size_t>(rec.data() + b, e - b);
    };
    auto same = [&](std::size_t i, std::size_t j) {
        auto a = span(steps_, record_, i);
        auto b = span(lastSteps_, last_, j);
        return a.second == b.second && std::memcmp(a.first, b.first, a.second) == 0;
    };
    const std::size_t n = steps_.size(), m = lastSteps_.size();
    std::size_t head = 0;
    while (head < n && head < m && same(head, head)) ++head;
    std::size_t tail = 0;
    while (tail < n - head && tail < m - head && same(n - 1 - tail, m - 1 - tail)) ++tail;
    const int w = width(), h = height();
    std::vector<std::array<int, 4>> areas;
    auto add = [&](const Step& st) {
        if (!st.bounded) return false;
        std::array<int, 4> a{std::max(0, st.box[0]), std::max(0, st.box[1]), std::min(w, st.box[2]), std::min(h, st.box[3])};
        if (a[2] > a[0] && a[3] > a[1]) areas.push_back(a);
        return true;
    };
    // Between the first and last change, steps are paired again where they are the same, a
    // few steps ahead at most (something appeared or went away).
    constexpr std::size_t kLookAhead = 8;
    std::size_t i = head, j = head;
    const std::size_t iEnd = n - tail, jEnd = m - tail;
    while (i < iEnd || j < jEnd) {
        if (i < iEnd && j < jEnd && same(i, j)) {
            ++i, ++j;
            continue;
        }
        std::size_t skipNew = kLookAhead + 1, skipOld = kLookAhead + 1;
        for (std::size_t k = 1; k <= kLookAhead && skipNew > kLookAhead && skipOld > kLookAhead; ++k) {
            if (j < jEnd && i + k < iEnd && same(i + k, j)) skipNew = k;
            else if (i < iEnd && j + k < jEnd && same(i, j + k)) skipOld = k;
        }
        if (skipNew <= kLookAhead) {
            for (; skipNew > 0; --skipNew, ++i)
                if (!add(steps_[i])) return std::nullopt;
        } else if (skipOld <= kLookAhead) {
            for (; skipOld > 0; --skipOld, ++j)
                if (!add(lastSteps_[j])) return std::nullopt;
        } else {
            // A step that changed in place: both its old and its new place are redrawn.
            if (i < iEnd && !add(steps_[i++])) return std::nullopt;
            if (j < jEnd && !add(lastSteps_[j++])) return std::nullopt;
        }
    }
    if (areas.empty()) return areas;
    // Rectangles that overlap or nearly touch become one; at most a few are kept.
    auto area = [](const std::array<int, 4>& a) { return static_cast<long>(a[2] - a[0]) * (a[3] - a[1]); };
    auto join = [](const std::array<int, 4>& a, const std::array<int, 4>& b) {
        return std::array<int, 4>{std::min(a[0], b[0]), std::min(a[1], b[1]), std::max(a[2], b[2]), std::max(a[3], b[3])};
    };
    constexpr int kNear = 8;
    constexpr std::size_t kMostAreas = 8;
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < areas.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < areas.size() && !merged; ++j) {
                const auto &a = areas[i], &b = areas[j];
                bool near = a[0] <= b[2] + kNear && b[0] <= a[2] + kNear && a[1] <= b[3] + kNear && b[1] <= a[3] + kNear;
                if (near || areas.size() > kMostAreas) {
                    if (!near) {
                        // Too many apart: join the pair that wastes least.
                        std::size_t bi = 0, bj = 1;
                        long best = -1;
                        for (std::size_t x = 0; x < areas.size(); ++x)
                            for (std::size_t y = x + 1; y < areas.size(); ++y) {
                                long waste = area(join(areas[x], areas[y])) - area(areas[x]) - area(areas[y]);
                                if (best < 0 || waste < best) best = waste, bi = x, bj = y;
                            }
                        i = bi;
                        j = bj;
                    }
                    areas[i] = join(areas[i], areas[j]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
    }
    long total = 0;
    for (const auto& a : areas) total += area(a);
    // Past about half the screen, one full redraw costs less than many clipped passes.
    if (total * 2 > static_cast<long>(w) * h) return std::nullopt;
    return areas;
}

void RenderBackend::Present() {
    FlushClear();
    PresentNow();
    ++presents_;
    if (!redrawn_.empty()) ++partialPresents_;
    last_.swap(record_);
    lastSteps_.swap(steps_);
    record_.clear();
    steps_.clear();
    redrawn_.clear();
    lastValid_ = true;
}

void RenderBackend::BeginRecord() {
    recording_ = true;
    clearPending_ = false;
    record_.clear();
    steps_.clear();
    clip_.reset();
}

bool RenderBackend::EndRecord() {
    recording_ = false;
    bool changed = !lastValid_ || record_ != last_;
    partialNext_ = false;
    if (changed && lastValid_) {
        auto areas = ChangedAreas();
        if (areas && areas->empty()) {
            // Only steps wholly off the target changed (an animal idling further along the
            // garden): the picture is the same. The last presented record stays the one to
            // compare with.
            changed = false;
        } else if (areas && keepsPicture()) {
            nextRedrawn_ = std::move(*areas);
            partialNext_ = true;
        }
    }
    record_.clear();
    steps_.clear();
    return changed;
}

void RenderBackend::Record(const void* bytes, std::size_t size) {
    const auto* b = static_cast<const unsigned char*>(bytes);
    record_.insert(record_.end(), b, b + size);
}

namespace {

// Without a graphics card, OpenGL is Mesa's software rasteriser: loading it
// delays the first frame by about 0.1 s and each frame of a moving scene costs
// more than SDL's own software renderer, which draws the same picture.
bool HasGraphicsCard() {
    const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (software && *software && std::string(software) != "0") return false;
#ifdef __linux__
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#else
    return true;
#endif
}

}  // namespace

std::unique_ptr<RenderBackend> RenderBackend::CreateWindow(int width, int height, const std::string& title) {
    // The accelerated renderer SDL picks first on a desktop is OpenGL; a window made without the
    // OpenGL flag would be destroyed and made again by it. Drivers without OpenGL (dummy) get a plain one.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    bool softwareOnly = (!forced || !*forced) && !HasGraphicsCard();
    if (softwareOnly) {
        Log::Info("RenderBackend :: no graphics card found, drawing in software");
        // Else SDL makes a hidden OpenGL window to choose how to show the software picture, which
        // loads the very rasteriser this avoids.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    bool openGl = !softwareOnly && (!forced || !*forced || std::string(forced) == "opengl");
    SDL_Window* w = openGl ? SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                              height, flags | SDL_WINDOW_OPENGL)
                           : nullptr;
    if (!w)
        w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w) {
        Log::Error(std::string("RenderBackend :: cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r =
        softwareOnly ? nullptr : SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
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
