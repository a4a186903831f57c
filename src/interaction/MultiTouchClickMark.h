#pragma once
// Shows `mark` for `showTime` seconds each time the touch target on its
// object answers: a MultiTouchButton's click (at touch-down or touch-up),
// or, for a plain MultiTouchObject, its touch-down. A child sees that the
// touch was taken.
#include "platform/core/Component.h"

class MultiTouchClickMark : public vl::Component {
public:
    static void Describe(vl::Describer<MultiTouchClickMark>& d);

    vl::Ref<vl::GameObject> mark;
    float showTime = 1.5f;
    int shown = 0;

    void Start() override;
    void Show();

private:
    vl::Routine HideLater();
};
