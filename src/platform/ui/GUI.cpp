/*
 * Runs the same OnGUI code in two kinds of pass, told apart by the context pointer that RunPass
 * sets and clears. With a context, the helpers draw and buttons report false. Without one, the
 * helpers return at once and buttons test the pointer. The last press position is shared state
 * that outlives a pass, since press and release usually fall in different frames.
 */
#include "platform/ui/GUI.h"

#include <algorithm>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Camera.h"
#include "platform/render/LiveList.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Texture.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIEventSystem.h"

namespace vl {
namespace {
RenderContext* gCtx = nullptr;
// Starts outside any rectangle with non-negative coordinates, so a release before the first press
// hits nothing there.
Vector2 gPressAt{-1, -1};

// Screen pixels with a top-left origin, as the immediate calls take them.
Vector2 PointerTopLeft() {
    Vector2 p = UIEventSystem::pointerPosition();
    return {p.x, static_cast<float>(Camera::ScreenHeight()) - p.y};
}

void Text(const Rect& r, const std::string& text, const Color& color, bool top) {
    if (!gCtx || text.empty()) return;
    TextStyle st;
    st.pixelSize = 22;
    st.color = color;
    auto l = TextLayout::Build(RichText::Parse(text, RichTextSyntax::None), st, true);
    if (!l.texture) return;
    float w = static_cast<float>(l.texture->width()), h = static_cast<float>(l.texture->height());
    // Centres the text, or puts it 6 pixels below the upper edge. Y is then negated: with y 20 and
    // h 20 the quad starts at -40 and ends at -20.
    float x = r.x + (r.width - w) / 2, y = top ? r.y + 6 : r.y + (r.height - h) / 2;
    Matrix4x4 id;
    gCtx->DrawQuad(l.texture.get(), id, Rect(x, -(y + h), w, h), Rect(0, 0, 1, 1), Color::white(), Color::white());
}

void Panel(const Rect& r, const Color& c) {
    if (!gCtx) return;
    Matrix4x4 id;
    gCtx->DrawRoundedRect(id, Rect(r.x, -(r.y + r.height), r.width, r.height), 10, c, c);
}
}  // namespace

ImmediateGui::ImmediateGui() { LiveList<ImmediateGui>::Add(this); }
ImmediateGui::~ImmediateGui() { LiveList<ImmediateGui>::Remove(this); }

bool GUI::drawing() { return gCtx != nullptr; }

void GUI::Box(const Rect& r, const std::string& label) {
    Panel(r, Color(0.1f, 0.1f, 0.2f, 0.55f));
    Text(r, label, Color::white(), true);
}

void GUI::Label(const Rect& r, const std::string& text) { Text(r, text, Color::white(), false); }

bool GUI::Button(const Rect& r, const std::string& label) {
    Panel(r, Color(0.98f, 0.75f, 0.2f, 1));
    Text(r, label, Color(0.2f, 0.12f, 0.05f, 1), false);
    if (gCtx) return false;
    // Both press and release must lie inside, so dragging onto or off the button does not click
    // it.
    return UIEventSystem::releasedThisFrame() && r.Contains(PointerTopLeft()) && r.Contains(gPressAt);
}

void GUI::RunPass(RenderContext* ctx) {
    // Recorded before the widgets run, so a press and release within one frame still match.
    if (!ctx && UIEventSystem::pressedThisFrame()) gPressAt = PointerTopLeft();
    gCtx = ctx;
    if (ctx) {
        // Screen pixels: y flipped so that the top-left origin maps through Project.
        Matrix4x4 id;
        ctx->SetView(id, 1, false, 1, Rect(-ctx->width() / 2.f, -ctx->height() / 2.f, static_cast<float>(ctx->width()),
                                           static_cast<float>(ctx->height())));
    }
    LiveList<ImmediateGui>::ForEach([](ImmediateGui* g) {
        auto* c = dynamic_cast<Component*>(g);
        // Objects stay listed while disabled, hence this check; one that is not a Component always
        // runs.
        if (!c || c->isActiveAndEnabled()) g->OnGUI();
    });
    gCtx = nullptr;
}

}  // namespace vl
