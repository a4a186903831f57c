/*
 * Decides when a touch counts as a click. OnTouchDown stores the position and, with
 * onTouchDownClick, clicks at once; otherwise OnTouchUp compares the last position with the stored
 * one.
 */
#include "interaction/MultiTouchButton.h"

#include <cmath>

#include "platform/input/Screen.h"

using namespace vl;

void MultiTouchButton::Describe(Describer<MultiTouchButton>& d) {
    d.base<MultiTouchObject>();
    d.field("canBeTriggeredOver", &MultiTouchButton::canBeTriggeredOver);
    d.field("onTouchDownClick", &MultiTouchButton::onTouchDownClick);
}
VL_COMPONENT(MultiTouchButton)

void MultiTouchButton::OnTouchDown() {
    posOnTouchDown = lastTouchPosition;
    if (onTouchDownClick) {
        OnClicked();
        OnClickDown(gameObject());
    }
}

void MultiTouchButton::OnTouchUp() {
    if (onTouchDownClick) return;
    // The width serves both axes: on a screen 1000 wide, 40 in y still clicks and 60 does not.
    const float limit = 0.05f * static_cast<float>(Screen::width());
    if (std::fabs(lastTouchPosition.x - posOnTouchDown.x) <= limit &&
        std::fabs(lastTouchPosition.y - posOnTouchDown.y) <= limit) {
        OnClicked();
        OnClickComplete(gameObject());
    }
}
