#pragma once
// The scene's touch dispatcher: each new finger (or the mouse, on a desktop)
// is bound to the MultiTouchObject under it, 2D or 3D, and with
// `canTouchMove` a finger that holds nothing takes over an object tagged
// "TouchMoveObj" or "Shape" that it slides onto. Each finger carries a
// MultiTouchDraggedCollider ("DraggedCollider-1" for the mouse, then 0 to 9).
#include <functional>
#include <map>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class MultiTouchObject;

class MultiTouchInputManager : public vl::Component {
public:
    static void Describe(vl::Describer<MultiTouchInputManager>& d);

    bool hasTouchscreen = false;
    std::map<int, vl::Ref<vl::GameObject>> draggedColliders;
    int hitDist = 100;
    bool support2DColliders = false;
    bool support3DColliders = false;
    bool canTouchMove = false;
    std::map<int, vl::Ref<vl::GameObject>> touchedObjects;
    std::function<void()> touchDownEvent;

    // The set-up: the finger colliders.
    void Start() override;
    void Update() override;
    virtual void OtherTouchDown2D(vl::Vector2 pScreenPos, int pFingerId) {}
    virtual void OtherTouchDown3D(vl::Vector2 pScreenPos, int pFingerId) {}

    vl::GameObject* GetTouchedObject(int touchId) const;
    // The finger's collider object, switched on by every lookup; null for
    // fingers outside -1 to 9, which are dispatched without one.
    vl::GameObject* GetCollider(int fingerId);
    void TouchDown(vl::Vector2 pScreenPos, int pFingerId);
    void TouchMove(vl::Vector2 pScreenPos, int pFingerId);
    void FakeTouchDown(float x, float y) { TouchDown({x, y}, -1); }
    void FakeTouchMove(float x, float y) { TouchMove({x, y}, -1); }
    void TryAddNewTouch(int pFingerId, MultiTouchObject* obj);
    void CheckForDragTouches(const std::string& tag, vl::GameObject* touchedObj, int pFingerId, vl::Vector2 pScreenPos);

private:
    void TouchPath();
    void MousePath();
    // Places a finger's collider under a screen point, at z 0.
    void Follow(int fingerId, vl::Vector2 screen);
    bool Holds(int fingerId) const { return GetTouchedObject(fingerId) != nullptr; }
    bool IsHeld(const vl::GameObject* go) const;
};
