#pragma once
// Headless engine tests that draw: a frame drawn on demand, pixels read
// back from the offscreen surface, and PNG artefacts kept next to the build.
#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "support/EngineFixture.h"

class PresentTest : public EngineTest {
public:
    void Customize(vl::EngineOptions& o) override {
        o.width = 640;
        o.height = 400;
    }
    // The main camera, ten units back from the origin, clearing to `background`.
    vl::Camera* AddMainCamera(const vl::Color& background) {
        vl::GameObject* cam = vl::GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        auto* c = cam->AddComponent<vl::Camera>();
        c->backgroundColor = background;
        return c;
    }
    // Steps one frame with drawing.
    void DrawFrame() {
        engine->RequestDraw();
        engine->Step();
    }
    // The colour at a pixel (origin top-left) of the last drawn frame.
    vl::Color Pixel(int x, int y) {
        SDL_Renderer* r = engine->renderer()->sdl();
        Uint32 p = 0;
        SDL_Rect rect{x, y, 1, 1};
        SDL_RenderReadPixels(r, &rect, SDL_PIXELFORMAT_RGBA32, &p, 4);
        const Uint8* b = reinterpret_cast<const Uint8*>(&p);
        return {b[0] / 255.f, b[1] / 255.f, b[2] / 255.f, b[3] / 255.f};
    }
    // Whether any pixel of a rectangle (top-left origin, inclusive) is near a colour.
    bool AnyNear(int x0, int y0, int x1, int y1, const vl::Color& want, float tol = 0.1f) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (Near(Pixel(x, y), want, tol)) return true;
        return false;
    }
    static bool Near(const vl::Color& a, const vl::Color& b, float tol = 0.08f) {
        return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
    }
    static vl::Color Hex(const char* h) {
        vl::Color c;
        vl::Color::FromHex(h, c);
        return c;
    }
    // Artefacts go to <build>/artefacts/ so that a person can look at them.
    std::string Artefact(const std::string& name) {
        namespace fs = std::filesystem;
        fs::path dir = fs::path(VELLORAM_APP_PATH).parent_path() / "artefacts";
        fs::create_directories(dir);
        return (dir / name).string();
    }
};

namespace vl {
inline std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace vl
