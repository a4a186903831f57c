/*
 * Places an object at a side of the screen by writing its world position. Under an overlay root
 * with no camera set, the point comes from the root's virtual size; otherwise a camera's viewport
 * gives it. Place runs at Start and in each LateUpdate, unless runOnlyOnce is set and a placement
 * has succeeded.
 */
#include "platform/ui/UIAnchor.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIRoot.h"

namespace vl {

VL_COMPONENT(UIAnchor)

void UIAnchor::Describe(Describer<UIAnchor>& d) {
    d.field("side", &UIAnchor::side);
    d.field("relativeOffset", &UIAnchor::relativeOffset);
    d.field("pixelOffset", &UIAnchor::pixelOffset);
    d.field("runOnlyOnce", &UIAnchor::runOnlyOnce);
    d.field("uiCamera", &UIAnchor::uiCamera);
}

void UIAnchor::Start() { Place(); }

void UIAnchor::LateUpdate() {
    if (!runOnlyOnce || !placed_) Place();
}

void UIAnchor::Place() {
    // Indexed by the enum's value, so the order must match UIAnchorSide.
    static const Vector2 kSides[] = {{0, 0}, {0, 0.5f}, {0, 1}, {0.5f, 1}, {1, 1}, {1, 0.5f}, {1, 0}, {0.5f, 0}, {0.5f, 0.5f}};
    Vector2 v = kSides[static_cast<int>(side)] + relativeOffset;
    UIRoot* root = UIRoot::Find(gameObject());
    Transform* t = transform();
    if (root && root->renderMode == UIRenderMode::Overlay && !uiCamera) {
        Vector2 size = root->virtualSize();
        // The root's origin is its centre: TopRight on a 1280 by 720 root gives (640, 360) before
        // offsets.
        Vector3 local((v.x - 0.5f) * size.x + pixelOffset.x, (v.y - 0.5f) * size.y + pixelOffset.y, 0);
        Vector3 world = root->transform()->TransformPoint(local);
        world.z = t->position().z;
        t->SetPosition(world);
    } else {
        Camera* cam = uiCamera ? uiCamera.get() : Camera::main();
        // Returns with `placed_` still false, so a run-once anchor tries again next frame.
        if (!cam) return;
        float dist = cam->worldToCameraMatrix().MultiplyPoint(t->position()).z;
        Vector3 world = cam->ViewportToWorldPoint({v.x, v.y, dist});
        if (root) {
            Vector3 rl = root->transform()->InverseTransformPoint(world);
            rl += Vector3(pixelOffset.x, pixelOffset.y, 0);
            world = root->transform()->TransformPoint(rl);
        }
        t->SetPosition(world);
    }
    placed_ = true;
}

}  // namespace vl
