#pragma once
// Where frames are drawn: a real window, or an offscreen surface for
// headless runs and screenshots. Both give an SDL_Renderer to draw with.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Math.h"

struct SDL_Renderer;

namespace vl {

class RenderBackend {
public:
    RenderBackend();
    virtual ~RenderBackend();
    static std::unique_ptr<RenderBackend> CreateWindow(int width, int height, const std::string& title);
    static std::unique_ptr<RenderBackend> CreateOffscreen(int width, int height);

    virtual SDL_Renderer* sdl() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual bool isWindow() const = 0;
    virtual void BeginFrame(const Color& clear) = 0;
    virtual void Present() = 0;
    // Writes what was drawn last as a PNG (to a temporary name, then renamed).
    virtual bool SavePng(const std::string& path) = 0;
    // Desktop full screen (the screen's own size, no mode change) or a window;
    // false where there is no window to switch.
    virtual bool SetFullScreen(bool on) { return false; }
    // The window's own flags (SDL_WINDOW_...); 0 offscreen.
    virtual std::uint32_t windowFlags() const { return 0; }

    // Uploaded textures belong to one back end; the id tells them apart even
    // when a later back end reuses the same SDL renderer address.
    std::uint64_t id() const { return id_; }
    static bool IsLive(std::uint64_t id);
    // Why a screenshot may not be written to `path` ("" when it may): only a
    // regular file or nothing is replaced, never a folder, link or device.
    static std::string ScreenshotTargetProblem(const std::string& path);

private:
    std::uint64_t id_;
};

}  // namespace vl
