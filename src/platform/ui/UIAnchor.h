#pragma once
// Keeps an object at a side or corner of the screen (of `uiCamera`'s view
// for widgets in the world), plus offsets in virtual pixels and in
// fractions of the screen. Switched off, the object stays where it is.
#include "platform/core/Component.h"
#include "platform/render/DataCodecs.h"

namespace vl {

class Camera;

enum class UIAnchorSide { BottomLeft = 0, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center };

}  // namespace vl

VL_ENUM_NAMES(vl::UIAnchorSide, {"BottomLeft", vl::UIAnchorSide::BottomLeft}, {"Left", vl::UIAnchorSide::Left},
              {"TopLeft", vl::UIAnchorSide::TopLeft}, {"Top", vl::UIAnchorSide::Top}, {"TopRight", vl::UIAnchorSide::TopRight},
              {"Right", vl::UIAnchorSide::Right}, {"BottomRight", vl::UIAnchorSide::BottomRight},
              {"Bottom", vl::UIAnchorSide::Bottom}, {"Center", vl::UIAnchorSide::Center})

namespace vl {

class UIAnchor : public Component {
public:
    static void Describe(Describer<UIAnchor>& d);
    UIAnchorSide side = UIAnchorSide::Center;
    Vector2 relativeOffset{0, 0};
    Vector2 pixelOffset{0, 0};
    bool runOnlyOnce = false;
    Ref<Camera> uiCamera;

    void Place();
    void Start() override;
    void LateUpdate() override;
    bool HasFrameWork() const override { return false; }

private:
    bool placed_ = false;
};

}  // namespace vl
