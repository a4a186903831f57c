/*
 * Puts the widgets of each root in order and draws them, then runs the immediate-mode GUI. Overlay
 * roots are drawn from OnDraw through DrawRoot; world roots are instead offered to the render
 * system, which asks for their widgets for a given camera. Both ways rely on DrawOrder, which
 * builds its list afresh at each call, so changes of depth or parent need no notice.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/LiveList.h"
#include "platform/ui/GUI.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace vl {
namespace {

// Lists parents before their children and siblings in order; an inactive object leaves out its
// whole subtree. The place in this list is the tree order that DrawOrder falls back on.
void Walk(GameObject* g, std::vector<GameObject*>& out) {
    if (!g->activeInHierarchy()) return;
    out.push_back(g);
    for (Transform* c : g->transform()->children()) Walk(c->gameObject(), out);
}

// The clip of the nearest clipping panel, in screen pixels (top-left origin).
bool ClipFor(const UIWidget* w, RenderContext& ctx, Rect& out) {
    // The search ends at the first panel that clips, so the clips of panels further up are not
    // intersected with it.
    for (const GameObject* g = w->gameObject(); g; g = g->parentObject()) {
        auto* p = g->GetComponent<UIPanel>();
        if (!p || !p->enabled() || !p->clipping) continue;
        Rect r = p->ClipRect();
        Matrix4x4 m = p->transform()->localToWorldMatrix();
        Vector2 a = ctx.Project(m.MultiplyPoint({r.x, r.y, 0})), b = ctx.Project(m.MultiplyPoint({r.xMax(), r.yMax(), 0}));
        // The projected corners may swap order, as y points up in the panel and down on the
        // screen, so the minimum and the absolute size are taken.
        out = Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
        return true;
    }
    return false;
}

}  // namespace

VL_ENGINE_SYSTEM(UISystem, 110)

UISystem::UISystem(Engine& engine) : engine_(engine) {
    // The static makes the registration happen once per process: a second UISystem would otherwise
    // add the world widgets twice. The callback outlives any one system, so it captures nothing.
    static bool registered = [] {
        RenderSystem::AddWorldSource([](RenderSystem::DrawList& list, const Camera& cam) {
            Matrix4x4 view = cam.worldToCameraMatrix();
            for (UIRoot* root : UIRoot::All()) {
                if (root->renderMode != UIRenderMode::World) continue;
                // The mask keeps the shift within 0 to 31.
                if (!(cam.cullingMask & (1 << (root->gameObject()->layer() & 31)))) continue;
                int i = 0;
                for (UIWidget* w : DrawOrder(root)) {
                    DrawKey k;
                    k.queue = w->renderQueue();
                    k.order = root->sortingOrder;
                    k.depth = view.MultiplyPoint(w->transform()->position()).z;
                    k.sequence = (1ull << 40) + static_cast<std::uint64_t>(i++);  // after renderers with equal keys, in widget order
                    list.emplace_back(k, w);
                }
            }
        });
        return true;
    }();
    (void)registered;
}

std::vector<UIWidget*> UISystem::DrawOrder(UIRoot* root) {
    std::vector<GameObject*> tree;
    Walk(root->gameObject(), tree);
    std::unordered_map<const GameObject*, int> order;
    for (size_t i = 0; i < tree.size(); ++i) order[tree[i]] = static_cast<int>(i);
    struct Item { UIWidget* w; int panel, depth, tree; };
    std::vector<Item> items;
    for (UIWidget* w : UIWidget::All()) {
        auto it = order.find(w->gameObject());
        // Objects not in the map are inactive or lie outside this root's tree.
        if (it == order.end() || !w->isActiveAndEnabled()) continue;
        // Widgets under a nested root belong to that one and would otherwise be drawn by both.
        if (UIRoot::Find(w->gameObject()) != root) continue;
        UIPanel* p = w->panel();
        // Widgets without a panel sort as if in a panel of depth 0.
        items.push_back({w, p ? p->depth : 0, w->depth, it->second});
    }
    // Panel depth outranks widget depth: a widget of depth 0 in a panel of depth 1 is drawn after
    // one of depth 50 in a panel of depth 0.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.panel != b.panel) return a.panel < b.panel;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.tree < b.tree;
    });
    std::vector<UIWidget*> out;
    out.reserve(items.size());
    for (auto& i : items) out.push_back(i.w);
    return out;
}

void UISystem::OnAfterLateUpdate() { GUI::RunPass(nullptr); }

// Asks for a frame at once while an ImmediateGui is live; widgets alone ask for none here.
double UISystem::SecondsUntilWork() const { return LiveList<ImmediateGui>::Items().empty() ? kNoWork : 0; }

void UISystem::DrawRoot(RenderContext& ctx, UIRoot* root) {
    float k = root->pixelScale();
    // The root's inverse matrix takes its own placement out, so an overlay stays centred on the
    // screen wherever its object stands.
    ctx.SetView(root->transform()->worldToLocalMatrix(), k, false, 1,
                Rect(0, 0, static_cast<float>(ctx.width()), static_cast<float>(ctx.height())));
    for (UIWidget* w : DrawOrder(root)) {
        Rect clip;
        bool clipped = ClipFor(w, ctx, clip);
        // Set or cleared for each widget, so that one widget's clip does not carry over to the
        // next.
        ctx.SetClip(clipped ? &clip : nullptr);
        w->Draw(ctx);
    }
    // The immediate-mode pass uses the same context afterwards and must start unclipped.
    ctx.SetClip(nullptr);
}

void UISystem::OnDraw(RenderBackend& backend) {
    RenderContext ctx(backend);
    for (UIRoot* root : UIRoot::All())
        if (root->renderMode == UIRenderMode::Overlay) DrawRoot(ctx, root);
    // Overlay widgets are already drawn at this point; only the immediate-mode pass is held back.
    if (backend.recording() && !LiveList<ImmediateGui>::Items().empty()) {
        // OnGUI is game code that may act each time it runs: it runs in the drawn pass only.
        backend.Invalidate();
        return;
    }
    GUI::RunPass(&ctx);
}

}  // namespace vl
