/*
 * Maps between screen pixels and a root's virtual pixels, and looks roots up in the object tree or
 * the scene. The coordinate methods share the factor from pixelScale, which is worked out anew at
 * each call, so nothing stored here goes stale when the screen size changes.
 */
#include "platform/ui/UIRoot.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace vl {

VL_COMPONENT(UIRoot)

void UIRoot::Describe(Describer<UIRoot>& d) {
    d.field("manualHeight", &UIRoot::manualHeight);
    d.field("renderMode", &UIRoot::renderMode);
    d.field("sortingOrder", &UIRoot::sortingOrder);
}

// The max keeps a zero or negative manualHeight from dividing by zero. With manualHeight 800, a
// screen 1600 high and a zoom of 1, the factor is 2.
float UIRoot::pixelScale() const {
    // The layout's height fills the screen; on a screen narrower than the
    // layout's shape its width does instead (more room above and below), as
    // the world cameras do.
    const float h = static_cast<float>(std::max(1, manualHeight));
    return static_cast<float>(Camera::ScreenHeight()) / (h * Camera::NarrowScreenZoom());
}

Vector2 UIRoot::virtualSize() const {
    float k = pixelScale();
    return {Camera::ScreenWidth() / k, Camera::ScreenHeight() / k};
}

Vector2 UIRoot::ScreenToLocal(const Vector2& s) const {
    float k = pixelScale();
    return {(s.x - Camera::ScreenWidth() / 2.f) / k, (s.y - Camera::ScreenHeight() / 2.f) / k};
}

Vector2 UIRoot::LocalToScreen(const Vector2& l) const {
    float k = pixelScale();
    return {Camera::ScreenWidth() / 2.f + l.x * k, Camera::ScreenHeight() / 2.f + l.y * k};
}

// The search starts at the object itself, so the nearest root wins; a null object gives null.
UIRoot* UIRoot::Find(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->parentObject())
        if (auto* r = g->GetComponent<UIRoot>()) return r;
    return nullptr;
}

std::vector<UIRoot*> UIRoot::All() {
    std::vector<UIRoot*> out;
    for (UIRoot* r : GameObject::FindObjectsOfType<UIRoot>())
        if (r->isActiveAndEnabled()) out.push_back(r);
    // Stable, so roots with equal sortingOrder keep the order in which they were found.
    std::stable_sort(out.begin(), out.end(), [](const UIRoot* a, const UIRoot* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

}  // namespace vl
