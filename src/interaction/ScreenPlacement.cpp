#include "interaction/ScreenPlacement.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIWidget.h"

using namespace vl;

void ScreenPlacement::Describe(Describer<ScreenPlacement>& d) { d.field("screenIndex", &ScreenPlacement::screenIndex); }
VL_COMPONENT(ScreenPlacement)

void ScreenPlacement::Awake() {
    float w = static_cast<float>(Camera::ScreenWidth()), h = static_cast<float>(Camera::ScreenHeight());
    if (auto* widget = GetComponent<UIWidget>()) widget->SetDimensions(w, h);
    // Only x moves: a panel keeps the height and depth the scene gave it.
    Vector3 p = transform()->localPosition();
    transform()->SetLocalPosition({p.x + w * static_cast<float>(screenIndex), p.y, p.z});
}
