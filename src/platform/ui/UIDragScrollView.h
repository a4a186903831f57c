#pragma once
// Lets a row of a scroll view drag the view: its presses and drags go to
// `scrollView` (the nearest one above it when not set).
#include "platform/core/Component.h"

namespace vl {

class UIScrollView;

class UIDragScrollView : public Component {
public:
    static void Describe(Describer<UIDragScrollView>& d);
    Ref<UIScrollView> scrollView;
    void Awake() override;
    void OnPress(bool down);
    void OnDrag(Vector2 delta);
};

}  // namespace vl
