#pragma once
// Where frames are drawn: a real window, or an offscreen surface for
// headless runs and screenshots. Both give an SDL_Renderer to draw with.
#include <memory>
#include <string>

#include "platform/core/Math.h"

struct SDL_Renderer;

namespace vl {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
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
};

}  // namespace vl
