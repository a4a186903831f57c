/*
 * Answers size queries from the running engine, falling back to a stored size. Both getters load
 * the stored pair first and let FromEngine overwrite it, so a false return from it needs no
 * handling. Full-screen requests without an engine do nothing.
 */
#include "platform/input/Screen.h"

#include "platform/app/Engine.h"
#include "platform/render/RenderBackend.h"

namespace vl {
namespace {
int gWidth = 1280;
int gHeight = 800;

// The same size the cameras see: the engine's asked size headless, the window's otherwise.
bool FromEngine(int& w, int& h) {
    Engine* e = Engine::TryCurrent();
    if (!e) return false;
    if (e->headless()) {
        w = e->options().width;
        h = e->options().height;
        return true;
    }
    RenderBackend* r = e->renderer();
    if (!r) return false;
    w = r->width();
    h = r->height();
    return true;
}
}  // namespace

int Screen::width() {
    int w = gWidth, h = gHeight;
    FromEngine(w, h);
    return w;
}

int Screen::height() {
    int w = gWidth, h = gHeight;
    FromEngine(w, h);
    return h;
}

void Screen::SetFullScreen(bool on) {
    if (Engine* e = Engine::TryCurrent()) e->SetFullScreen(on);
}

bool Screen::fullScreen() {
    Engine* e = Engine::TryCurrent();
    return e && e->fullScreen();
}

void Screen::SetSize(int width, int height) {
    // Each side is checked alone: SetSize(0, 600) keeps the width and sets the height.
    if (width > 0) gWidth = width;
    if (height > 0) gHeight = height;
}

}  // namespace vl
