#pragma once
// A touch button that measures a swipe from touch-down to touch-up and hands
// it to DoSwipe; a touch that barely moved is also a click (OnClicked).
//
// A scene's MultiTouchInputManager binds fingers to it; a press on its own
// collider ("OnMouseDown") or widget ("OnPress") binds the primary pointer
// (finger -1) too, so a scene without a manager (the download scene) swipes
// all the same. The swipe is measured on the mouse position in world units.
#include "interaction/MultiTouchButton.h"

class SwipableObject : public MultiTouchButton {
public:
    static void Describe(vl::Describer<SwipableObject>& d);

    // World units.
    vl::Vector3 currentSwipe;
    vl::Vector3 currentPosition;
    bool isPressing = false;
    vl::Vector3 downStartPos;

    void Update() override;
    void OnTouchDown() override;
    void OnTouchUp() override;
    virtual void DoSwipe(vl::Vector3 swipe) {}

    // Pointer events.
    void OnMouseDown();
    void OnPointerPress(bool down);

private:
    // The main camera's world point of the mouse; false without a main camera.
    static bool MouseWorldPoint(vl::Vector3& out);
};
