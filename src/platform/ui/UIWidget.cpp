/*
 * Gives drawn widgets their geometry, their hit test and their place in the list of live widgets.
 * LocalRect is the base: worldCorners carries it to world space for the bounds and the screen
 * rectangle, and ContainsScreenPoint brings a screen point back to local pixels to test against
 * it. Overlay widgets convert screen positions through their root, widgets in the world through a
 * camera. Draw works out the final alpha and leaves the picture to the subclass's DrawWidget.
 */
#include "platform/ui/UIWidget.h"

#include <cmath>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/LiveList.h"
#include "platform/render/RenderContext.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"

namespace vl {
namespace {
const char* const kPointerMessages[] = {"OnPress", "OnClick", "OnDrag", "OnDragStart", "OnDragEnd", "OnDrop", "OnSelect", "OnDragOut"};
}  // namespace

VL_COMPONENT(UIWidget)

void UIWidget::Describe(Describer<UIWidget>& d) {
    d.field("width", &UIWidget::width);
    d.field("height", &UIWidget::height);
    d.field("pivot", &UIWidget::pivot);
    d.field("color", &UIWidget::color);
    d.field("depth", &UIWidget::depth);
    d.field("raycastTarget", &UIWidget::raycastTarget);
}

UIWidget::UIWidget() : sequence_(NextDrawSequence()) {}

// Removes the widget here too, so that All() keeps no dangling pointer if OnDisable has not run.
UIWidget::~UIWidget() { LiveList<UIWidget>::Remove(this); }
const std::vector<UIWidget*>& UIWidget::All() { return LiveList<UIWidget>::Items(); }
void UIWidget::OnEnable() { LiveList<UIWidget>::Add(this); }
void UIWidget::OnDisable() { LiveList<UIWidget>::Remove(this); }

void UIWidget::OnDestroy() { OnDisable(); }

float UIWidget::finalAlpha() const {
    // Clamped before the panel's alpha is applied: 1.5 under a panel at 0.5 gives 0.5, not 0.75.
    float a = Mathf::Clamp01(color.a);
    if (UIPanel* p = panel()) a *= p->finalAlpha();
    return a;
}

// The object's origin sits at the pivot: 100 × 40 with pivot (0.5, 0.5) starts at (-50, -20), with
// pivot (0, 0) at the origin itself.
Rect UIWidget::LocalRect() const { return {-pivot.x * width, -pivot.y * height, width, height}; }

std::vector<Vector3> UIWidget::worldCorners() const {
    Rect r = LocalRect();
    Matrix4x4 m = transform()->localToWorldMatrix();
    return {m.MultiplyPoint({r.x, r.y, 0}), m.MultiplyPoint({r.x, r.yMax(), 0}), m.MultiplyPoint({r.xMax(), r.yMax(), 0}),
            m.MultiplyPoint({r.xMax(), r.y, 0})};
}

Bounds UIWidget::bounds() const {
    auto c = worldCorners();
    // Starts from a corner, not from a default box, so that the world origin is not drawn into the
    // bounds.
    Bounds b(c[0], {});
    for (const auto& p : c) b.Encapsulate(p);
    return b;
}

Bounds UIWidget::BoundsRelativeTo(const Transform* rel) const {
    auto c = worldCorners();
    Matrix4x4 inv = rel ? rel->worldToLocalMatrix() : Matrix4x4();
    Bounds b(inv.MultiplyPoint(c[0]), {});
    for (const auto& p : c) b.Encapsulate(inv.MultiplyPoint(p));
    return b;
}

UIRoot* UIWidget::root() const { return UIRoot::Find(gameObject()); }
UIPanel* UIWidget::panel() const { return UIPanel::Find(gameObject()); }

// Goes from the screen to a world point, then into the widget's space. An overlay root converts
// the point itself; without a root, screen pixels count as world units. Otherwise the camera
// places the point at the widget's depth. Returns false, with `local` untouched, only when a
// camera is needed and there is none.
bool UIWidget::ScreenToLocal(const Vector2& s, Vector2& local, const Camera* given) const {
    UIRoot* r = root();
    Vector3 world;
    if (!r || r->renderMode == UIRenderMode::Overlay) {
        Vector2 rl = r ? r->ScreenToLocal(s) : s;
        world = r ? r->transform()->TransformPoint(rl) : Vector3(rl);
    } else {
        const Camera* cam = given ? given : Camera::main();
        if (!cam) return false;
        float dist = cam->worldToCameraMatrix().MultiplyPoint(transform()->position()).z;
        world = cam->ScreenToWorldPoint({s.x, s.y, dist});
    }
    Vector3 l = transform()->InverseTransformPoint(world);
    local = {l.x, l.y};
    return true;
}

bool UIWidget::ContainsScreenPoint(const Vector2& s) const {
    // A widget scaled to nothing (a popup closed by its scale) covers no point;
    // its inverse transform would put every point at its centre.
    Vector3 scale = transform()->lossyScale();
    if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) return false;
    Vector2 l;
    if (!ScreenToLocal(s, l)) return false;
    if (!LocalRect().Contains(l)) return false;
    // Outside its panel's clip a widget cannot be touched.
    for (const GameObject* g = gameObject(); g; g = g->parentObject()) {
        auto* p = g->GetComponent<UIPanel>();
        if (!p || !p->enabled() || !p->clipping) continue;
        Vector3 world = transform()->TransformPoint(Vector3(l.x, l.y, 0));
        Vector3 pl = p->transform()->InverseTransformPoint(world);
        if (!p->ClipRect().Contains({pl.x, pl.y})) return false;
        // The nearest panel that clips decides; panels further up are not asked.
        break;
    }
    return true;
}

Rect UIWidget::ScreenRect() const {
    UIRoot* r = root();
    auto c = worldCorners();
    // Starts inside out, so that the first corner replaces all four limits. A rotated widget gets
    // the upright rectangle around its corners.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& p : c) {
        Vector2 s;
        if (!r || r->renderMode == UIRenderMode::Overlay) {
            Vector3 rl = r ? r->transform()->InverseTransformPoint(p) : p;
            s = r ? r->LocalToScreen({rl.x, rl.y}) : Vector2(rl.x, rl.y);
        } else if (Camera* cam = Camera::main()) {
            Vector3 sp = cam->WorldToScreenPoint(p);
            s = {sp.x, sp.y};
        }
        x0 = std::min(x0, s.x); y0 = std::min(y0, s.y); x1 = std::max(x1, s.x); y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool UIWidget::CatchesTouches() const {
    if (raycastTarget) return true;
    // Looks at the enabled components of the object itself, not at its parents; one answered
    // message is enough.
    for (Component* c : gameObject()->components())
        if (c->type() && c->enabled())
            for (const char* m : kPointerMessages)
                if (c->type()->Answers(m)) return true;
    return false;
}

std::shared_ptr<Material> UIWidget::material() {
    // Made on first request; until then renderQueue() reports the default queue.
    if (!material_) material_ = Material::Create();
    return material_;
}

void UIWidget::Draw(RenderContext& ctx) {
    float a = finalAlpha();
    if (a <= 0.f || width <= 0 || height <= 0) return;
    // The final alpha goes into a copy, as writing it to `color` would multiply the panels' alpha
    // in again at the next draw.
    Color c = color;
    c.a = a;
    DrawWidget(ctx, transform()->localToWorldMatrix(), c);
}

void MakeTouchable(GameObject* go) {
    for (UIWidget* w : go->GetComponents<UIWidget>()) w->raycastTarget = true;
}

}  // namespace vl
