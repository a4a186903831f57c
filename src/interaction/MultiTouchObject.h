#pragma once
// A touch target: bound to one finger by the scene's MultiTouchInputManager
// (or by a press of its own, see SwipableObject), it follows that finger
// once per frame and raises down, press and up callbacks until the finger
// lifts. Finger -1 is the mouse or a simulated touch.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/physics/Ray.h"

class MultiTouchObject;

using StatusUpdateOnDown = vl::Event<MultiTouchObject*>;
using StatusUpdateOnPress = vl::Event<MultiTouchObject*>;
using StatusUpdateOnUp = vl::Event<MultiTouchObject*>;

class MultiTouchObject : public vl::Component {
public:
    static void Describe(vl::Describer<MultiTouchObject>& d);

    bool disableWhenOutOfView = false;
    int currentFingerId = -1;
    bool pressed = false;
    // Screen pixels; z is 0 for a finger, the mouse position is copied whole.
    vl::Vector3 lastTouchPosition;
    vl::Plane groundPlane;
    StatusUpdateOnDown OnDown;
    StatusUpdateOnPress OnPress;
    StatusUpdateOnUp OnUp;
    bool isLock = false;
    bool isMultiToucheable = false;

    // The per-frame step: follows the bound finger.
    void Update() override;
    // Binds a finger: ignored while locked, or while pressed unless multi-touchable.
    virtual void NewTouch(int pFingerId);
    virtual void OnTouchDown() {}
    virtual void OnTouchPressed() {}
    virtual void OnTouchUp() {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // Ends the touch when the object is pressed.
    void CancelTouch();
    bool IsLock() const { return isLock; }
    // Unlocking a pressed object ends its touch; locking it does not.
    void SetIsLock(bool lock);
    bool IsPressed() const { return pressed; }
    // Setting false on a pressed object ends the touch; nothing else.
    void SetIsPressed(bool value);
    int FingerId() const { return currentFingerId; }
    bool IsMultiToucheable() const { return isMultiToucheable; }
    void SetIsMultiToucheable(bool value) { isMultiToucheable = value; }
    const vl::Vector3& ScreenPosition() const { return lastTouchPosition; }
    // The touch point in the world: the camera's point for a flat collider
    // under an orthographic camera, else where the touch ray meets groundPlane.
    vl::Vector3 WorldPosition() const;
    // Whether a 20-unit ray through the touch point still hits this object.
    bool IsCursorStillOver() const;

    // Replace every subscriber with one that forwards to `method` (such a
    // forwarder is not `method` itself, so the Remove* calls leave it there).
    template <class C, class M> void AddObserverDownComplete(C* obj, M method) { Replace(OnDown, obj, method); }
    template <class C, class M> void AddObserverPress(C* obj, M method) { Replace(OnPress, obj, method); }
    template <class C, class M> void AddObserverUpComplete(C* obj, M method) { Replace(OnUp, obj, method); }
    template <class C, class M> void RemoveObserverDownComplete(C* obj, M method) { OnDown.Remove(obj, method); }
    template <class C, class M> void RemoveObserverPress(C* obj, M method) { OnPress.Remove(obj, method); }

    void UpdatePressed(bool pIsTouchDown);
    void TouchPressed();
    void TouchUp();
    // The bound finger's position; false when that finger is no longer down.
    bool GetTouchPosition(vl::Vector3& position) const;

protected:
    template <class E, class C, class M>
    static void Replace(E& event, C* obj, M method) {
        event.Clear();
        event.Add([obj, method](auto... a) { (obj->*method)(a...); });
    }
};
