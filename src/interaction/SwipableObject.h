#pragma once
// A touch target that measures a swipe from touch-down to touch-up and hands
// it to DoSwipe; a touch that barely moved is also a click (OnClicked).
//
// It carries the finger tracking and the click test of a touch button
// itself: a touch reaches it through the pointer events of its collider
// ("OnMouseDown") or of its widget ("OnPress"), which bind the primary
// pointer (finger -1, the mouse or the first finger), or through NewTouch
// from a dispatcher that binds other fingers. The swipe is measured on the
// mouse position in world units, as the pointer events report it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class SwipableObject : public vl::Component {
public:
    static void Describe(vl::Describer<SwipableObject>& d);

    // The finger bound to the object; -1 is the mouse or a simulated touch.
    int currentFingerId = -1;
    bool pressed = false;
    // Screen pixels; z is 0 for a finger.
    vl::Vector3 lastTouchPosition;
    bool isLock = false;
    bool isMultiToucheable = false;

    vl::Vector3 posOnTouchDown;
    // Clicks at touch-down instead of at touch-up.
    bool onTouchDownClick = false;

    // World units.
    vl::Vector3 currentSwipe;
    vl::Vector3 currentPosition;
    bool isPressing = false;
    vl::Vector3 downStartPos;

    // Binds a finger: ignored while locked, or while pressed unless multi-touchable.
    void NewTouch(int pFingerId);
    // Ends the touch when the object is pressed.
    void CancelTouch();
    bool IsLock() const { return isLock; }
    // Unlocking a pressed object ends its touch; locking it does not.
    void SetIsLock(bool lock);
    bool IsPressed() const { return pressed; }
    // Setting false on a pressed object ends the touch.
    void SetIsPressed(bool value);
    int FingerId() const { return currentFingerId; }
    const vl::Vector3& ScreenPosition() const { return lastTouchPosition; }

    void Update() override;

    virtual void OnTouchDown();
    virtual void OnTouchPressed() {}
    virtual void OnTouchUp();
    virtual void OnClicked() {}
    virtual void DoSwipe(vl::Vector3 swipe) {}

    // Pointer events.
    void OnMouseDown();
    void OnPointerPress(bool down);

protected:
    void UpdatePressed(bool pIsTouchDown);
    void TouchPressed();
    void TouchUp();
    // The bound finger's position, or zero when it is no longer down.
    vl::Vector3 GetTouchPosition() const;
    // The main camera's world point of the mouse; false without a main camera.
    static bool MouseWorldPoint(vl::Vector3& out);
};
