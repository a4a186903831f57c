/*
 * Works out the alpha and clip rectangle that a panel gives to what lies below it, by walking up
 * the parent objects.
 */
#include "platform/ui/UIPanel.h"

#include "platform/core/GameObject.h"

namespace vl {

VL_COMPONENT(UIPanel)

void UIPanel::Describe(Describer<UIPanel>& d) {
    d.field("alpha", &UIPanel::alpha);
    d.field("depth", &UIPanel::depth);
    d.field("clipping", &UIPanel::clipping);
    d.field("clipRange", &UIPanel::clipRange);
    d.field("clipOffset", &UIPanel::clipOffset);
}

float UIPanel::finalAlpha() const {
    float a = Mathf::Clamp01(alpha);
    const GameObject* p = gameObject()->parentObject();
    // Starts at the parent, because Find on this object could return this same panel and recurse
    // without end.
    if (UIPanel* up = p ? Find(p) : nullptr) a *= up->finalAlpha();
    return a;
}

Rect UIPanel::ClipRect() const {
    // Turns centre and size into a corner: (0, 0, 400, 300) starts at (-200, -150).
    return {clipRange.x + clipOffset.x - clipRange.z / 2, clipRange.y + clipOffset.y - clipRange.w / 2, clipRange.z, clipRange.w};
}

UIPanel* UIPanel::Find(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->parentObject())
        if (auto* p = g->GetComponent<UIPanel>())
            if (p->enabled()) return p;
    return nullptr;
}

}  // namespace vl
