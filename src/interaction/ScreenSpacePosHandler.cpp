/*
 * Start gives the mask to the material of each renderer it finds on the object and its children
 * and keeps those materials in a list. Update then rewrites the mask's tiling and offset on that
 * list each frame, so a renderer added after Start is not covered.
 */
#include "interaction/ScreenSpacePosHandler.h"

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

using namespace vl;

void ScreenSpacePosHandler::Describe(Describer<ScreenSpacePosHandler>& d) {
    d.field("handlerTransform", &ScreenSpacePosHandler::handlerTransform);
    d.field("maskTex", &ScreenSpacePosHandler::maskTex);
}
VL_COMPONENT(ScreenSpacePosHandler)

void ScreenSpacePosHandler::Start() {
    materials_.clear();
    for (Renderer* r : gameObject()->GetComponentsInChildren<Renderer>(true)) {
        auto m = r->material();
        m->SetTexture(kMask, maskTex);
        materials_.push_back(m);
    }
}

void ScreenSpacePosHandler::Update() {
    if (!handlerTransform) return;
    Vector3 hs = handlerTransform->localScale();
    // A handle squashed flat has no mask size to follow.
    if (hs.x == 0 || hs.y == 0) return;
    Vector3 hp = handlerTransform->localPosition();
    Vector3 own = transform()->position();
    for (auto& m : materials_) {
        // With a handle scale of 2, a handle x of 1 and an own x of 3, the tiling is 0.5 and the
        // offset -(1 + 3) / 2 = -2.
        m->SetTextureScale(kMask, {1.f / hs.x, 1.f / hs.y});
        m->SetTextureOffset(kMask, {-(hp.x + own.x) / hs.x, -(hp.y + own.y) / hs.y});
    }
}
