#pragma once
// Draws the widget layer: overlay roots over the world in their sorting
// order, each root's widgets by panel depth, then widget depth, then tree
// order, cut to their clipping panels; widgets of world roots join the
// cameras' pass. Then the immediate-mode pass.
#include <vector>

#include "platform/app/EngineSystem.h"

namespace vl {

class UIRoot;
class UIWidget;
class RenderContext;

class UISystem : public EngineSystem {
public:
    explicit UISystem(Engine& engine);
    void OnAfterLateUpdate() override;
    // Immediate-mode GUI runs every frame, like an Update.
    double SecondsUntilWork() const override;
    void OnDraw(RenderBackend& backend) override;

    // The widgets of a root in drawing order (active and enabled only).
    static std::vector<UIWidget*> DrawOrder(UIRoot* root);

private:
    void DrawRoot(RenderContext& ctx, UIRoot* root);
    Engine& engine_;
};

}  // namespace vl
