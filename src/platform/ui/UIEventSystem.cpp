/*
 * Turns mouse, finger, injected and supplied pointer input into messages for widgets, and typed
 * text into edits of the selected input field. OnEvent only records device state and keys; OnInput
 * picks one pointer source per frame, lets Dispatch compare it with the previous frame, then
 * delivers the text. Dispatch sends presses, drags, drops and clicks to the object that was under
 * the pointer when it went down, whatever lies under it later. All state sits in one static record
 * that the static methods share.
 */
#include "platform/ui/UIEventSystem.h"

#include <SDL.h>

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIWidget.h"

namespace vl {
namespace {

constexpr float kDragThreshold = 10.f;  // screen pixels a finger may wobble before a press becomes a drag

// Device, injected and effective pointer values are kept apart, so ending an injection falls back
// to the device's latest state.
struct PointerState {
    Vector2 pos{-1, -1};
    bool down = false;
    bool wasDown = false;
    bool injected = false;
    Vector2 injectedPos;
    bool injectedDown = false;
    Vector2 devicePos{-1, -1};
    bool deviceDown = false;
    // The finger that acts as the pointer (-1: none down).
    long long finger = -1;
    Vector2 pressPos;
    Vector2 lastPos;
    bool dragging = false;
    bool outside = false;  // the held pointer has left the pressed object
    Ref<GameObject> pressed;
    Ref<GameObject> selected;
    std::function<bool(Vector2&, bool&)> source;
    std::string typed;
    int backspaces = 0;
    bool submit = false;
};

PointerState& P() {
    static PointerState s;
    return s;
}

// Window points to drawn pixels (they differ on high-density screens), bottom-left origin.
Vector2 ToScreen(int x, int y, Uint32 windowId) {
    float w = static_cast<float>(Camera::ScreenWidth()), h = static_cast<float>(Camera::ScreenHeight());
    int ww = 0, wh = 0;
    if (SDL_Window* win = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(win, &ww, &wh);
    // A click at (100, 50) in an 800 by 600 window drawn at 1600 by 1200 becomes (200, 1100). An
    // unknown window leaves the scale at 1.
    float kx = ww > 0 ? w / ww : 1.f, ky = wh > 0 ? h / wh : 1.f;
    return {x * kx, h - y * ky};
}

float ScaleOf(GameObject* go) {
    UIRoot* r = go ? UIRoot::Find(go) : nullptr;
    return r ? r->pixelScale() : 1.f;
}

}  // namespace

VL_ENGINE_SYSTEM(UIEventSystem, 5)

// The pointer source outlives engines (the input side sets it once); the rest starts afresh.
UIEventSystem::UIEventSystem(Engine& engine) : engine_(engine) {
    // Taken out before the reset, which would otherwise clear it with everything else.
    auto source = std::move(P().source);
    P() = PointerState{};
    P().source = std::move(source);
}
UIEventSystem::~UIEventSystem() {
    auto source = std::move(P().source);
    P() = PointerState{};
    P().source = std::move(source);
}

GameObject* UIEventSystem::HitTest(const Vector2& screen) {
    auto roots = UIRoot::All();
    // Roots and widgets are walked backwards, so what is drawn last is hit first. Widgets with
    // almost no alpha let the touch through.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        auto order = UISystem::DrawOrder(*it);
        for (auto w = order.rbegin(); w != order.rend(); ++w)
            if ((*w)->CatchesTouches() && (*w)->finalAlpha() > 0.001f && (*w)->ContainsScreenPoint(screen))
                return (*w)->gameObject();
    }
    return nullptr;
}

// Stays in force over frames, ahead of the source and the device, until ClearInjectedPointer.
void UIEventSystem::InjectPointer(const Vector2& screen, bool down) {
    P().injected = true;
    P().injectedPos = screen;
    P().injectedDown = down;
}

void UIEventSystem::ClearInjectedPointer() { P().injected = false; }
void UIEventSystem::SetPointerSource(PointerSource source) { P().source = std::move(source); }
void UIEventSystem::InjectText(const std::string& utf8) { P().typed += utf8; }
void UIEventSystem::InjectBackspace() { ++P().backspaces; }
void UIEventSystem::InjectSubmit() { P().submit = true; }

Vector2 UIEventSystem::pointerPosition() { return P().pos; }
bool UIEventSystem::pointerDown() { return P().down; }
bool UIEventSystem::pressedThisFrame() { return P().down && !P().wasDown; }
bool UIEventSystem::releasedThisFrame() { return !P().down && P().wasDown; }
GameObject* UIEventSystem::pressedObject() { return P().pressed.get(); }
GameObject* UIEventSystem::selectedObject() { return P().selected.get(); }

void UIEventSystem::SetSelected(GameObject* go) {
    PointerState& p = P();
    GameObject* old = p.selected.get();
    if (old == go) return;
    // Stored before the messages go out, so handlers asking selectedObject() already see the new
    // one.
    p.selected = go;
    if (old) old->SendMessage("OnSelect", Value(false));
    if (go) go->SendMessage("OnSelect", Value(true));
    // Text input runs only while an input field is selected, and is left alone when SDL's video is
    // not running.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (go && go->GetComponent<UIInput>()) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
}

void UIEventSystem::OnEvent(const SDL_Event& e) {
    PointerState& p = P();
    float h = static_cast<float>(Camera::ScreenHeight()), w = static_cast<float>(Camera::ScreenWidth());
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // SDL can also report touches as mouse events; those are skipped because the finger
            // cases handle them.
            if (e.motion.which != SDL_TOUCH_MOUSEID) p.devicePos = ToScreen(e.motion.x, e.motion.y, e.motion.windowID);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            p.devicePos = ToScreen(e.button.x, e.button.y, e.button.windowID);
            p.deviceDown = e.type == SDL_MOUSEBUTTONDOWN;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            // The first finger down is the pointer until it lifts; other fingers are ignored.
            if (e.type == SDL_FINGERDOWN && p.finger < 0) p.finger = static_cast<long long>(e.tfinger.fingerId);
            if (static_cast<long long>(e.tfinger.fingerId) != p.finger) break;
            // Finger coordinates run from 0 to 1 with y downward, so they are scaled to the screen
            // and flipped.
            p.devicePos = {e.tfinger.x * w, h - e.tfinger.y * h};
            if (e.type == SDL_FINGERDOWN) p.deviceDown = true;
            if (e.type == SDL_FINGERUP) { p.deviceDown = false; p.finger = -1; }
            break;
        case SDL_TEXTINPUT:
            p.typed += e.text.text;
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_BACKSPACE) ++p.backspaces;
            if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) p.submit = true;
            break;
        default:
            break;
    }
}

// Drops both references without sending release or deselect messages.
void UIEventSystem::OnSceneUnloading() {
    P().pressed = nullptr;
    P().selected = nullptr;
}

void UIEventSystem::OnInput() {
    PointerState& p = P();
    Vector2 pos = p.devicePos;
    bool down = p.deviceDown;
    if (p.injected) {
        pos = p.injectedPos;
        down = p.injectedDown;
    } else if (p.source) {
        Vector2 sp;
        bool sd = false;
        if (p.source(sp, sd)) {
            pos = sp;
            down = sd;
        } else {
            // A source with nothing to report means no press, even if the device button is held;
            // the position stays the device's.
            down = false;
        }
    }
    // Runs before the text is delivered, so a press that selects another field also redirects this
    // frame's typing.
    Dispatch(pos, down);
    if (UIInput* in = p.selected ? p.selected->GetComponent<UIInput>() : nullptr) {
        // Within a frame, deletions come first, then insertions, then submit, whatever order the
        // keys arrived in.
        for (; p.backspaces > 0; --p.backspaces) in->Backspace();
        if (!p.typed.empty()) in->Insert(p.typed);
        if (p.submit) in->Submit();
    }
    // Cleared even with no field selected, so old keystrokes don't land in a field selected later.
    p.typed.clear();
    p.backspaces = 0;
    p.submit = false;
}

void UIEventSystem::Dispatch(const Vector2& pos, bool down) {
    PointerState& p = P();
    p.wasDown = p.down;
    p.down = down;
    p.pos = pos;
    // A press on empty space has no hit, which also clears the selection.
    if (down && !p.wasDown) {
        GameObject* hit = HitTest(pos);
        p.pressed = hit;
        p.pressPos = pos;
        p.lastPos = pos;
        p.dragging = false;
        p.outside = false;
        SetSelected(hit);
        if (hit) hit->SendMessage("OnPress", Value(true));
        return;
    }
    GameObject* pressed = p.pressed.get();
    if (down && pressed) {
        // Measured from the press point, not per frame, so a slow movement still becomes a drag
        // once it passes 10 pixels.
        if (!p.dragging && Vector2::Distance(pos, p.pressPos) > kDragThreshold) {
            p.dragging = true;
            pressed->SendMessage("OnDragStart");
        }
        if (p.dragging && !(pos == p.lastPos)) {
            // Movement since the last frame, in the root's units: 20 pixels at a pixel scale of 2
            // gives 10. `lastPos` also advances before the drag begins, so the first delta doesn't
            // include the earlier wobble.
            Vector2 d = (pos - p.lastPos) / ScaleOf(pressed);
            pressed->SendMessage("OnDrag", Value(d));
        }
        p.lastPos = pos;
        // Leaving and coming back over the pressed object while held.
        bool over = HitTest(pos) == pressed;
        // Equality means the state changed: over while marked outside is a return, not over while
        // marked inside is a leave. Each crossing thus sends one message.
        if (over == p.outside && pressed->alive()) {
            p.outside = !over;
            pressed->SendMessage(over ? "OnDragOver" : "OnDragOut");
        }
        return;
    }
    if (!down && p.wasDown) {
        // Cleared before the messages, so pressedObject() is already null in release handlers; the
        // local pointer carries on.
        p.pressed = nullptr;
        if (!pressed || !pressed->alive()) return;
        pressed->SendMessage("OnPress", Value(false));
        // A drag ends in OnDragEnd and perhaps a drop on another object, never a click. Without a
        // drag, the click needs the release to be over the pressed object.
        if (p.dragging) {
            pressed->SendMessage("OnDragEnd");
            if (GameObject* under = HitTest(pos); under && under != pressed) under->SendMessage("OnDrop", Value(pressed));
        } else if (pressed->alive() && HitTest(pos) == pressed) {
            pressed->SendMessage("OnClick");
        }
    }
}

}  // namespace vl
