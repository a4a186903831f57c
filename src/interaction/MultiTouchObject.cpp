/*
 * Runs the life of one touch: NewTouch begins it, Update reads the finger again each frame, and
 * TouchUp ends it. The state is pressed, currentFingerId and lastTouchPosition, the last of which
 * the world and cursor queries work from. At down and press the event's subscribers run before the
 * virtual hook; at up the hook runs first.
 */
#include "interaction/MultiTouchObject.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

using namespace vl;

void MultiTouchObject::Describe(Describer<MultiTouchObject>& d) {
    d.field("disableWhenOutOfView", &MultiTouchObject::disableWhenOutOfView);
    d.field("isLock", &MultiTouchObject::isLock);
    d.field("isMultiToucheable", &MultiTouchObject::isMultiToucheable);
}
VL_COMPONENT(MultiTouchObject)

void MultiTouchObject::Update() {
    // While locked the finger is not read, so a held touch stays pressed until unlocking or a
    // cancel ends it.
    if (pressed && !isLock) UpdatePressed(false);
}

void MultiTouchObject::NewTouch(int pFingerId) {
    if ((pressed && !isMultiToucheable) || isLock) return;
    currentFingerId = pFingerId;
    pressed = true;
    // Reads the position before the callbacks run, so they see this touch's point; true holds back
    // the press callbacks on this first step.
    UpdatePressed(true);
    OnDown(this);
    OnTouchDown();
}

void MultiTouchObject::CancelTouch() {
    if (pressed) TouchUp();
}

void MultiTouchObject::SetIsLock(bool lock) {
    // The touch ends before the flag changes, so its up callbacks still see the old lock value.
    if (!lock && pressed) TouchUp();
    isLock = lock;
}

void MultiTouchObject::SetIsPressed(bool value) {
    if (!value && pressed) TouchUp();
}

void MultiTouchObject::UpdatePressed(bool pIsTouchDown) {
    if (currentFingerId == -1) {
        pressed = Input::GetMouseButton(0);
        lastTouchPosition = Input::mousePosition();
        if (!pressed) {
            TouchUp();
            return;
        }
    } else {
        Vector3 p;
        if (!GetTouchPosition(p)) {
            TouchUp();
            return;
        }
        lastTouchPosition = p;
    }
    if (!pIsTouchDown) TouchPressed();
}

bool MultiTouchObject::GetTouchPosition(Vector3& position) const {
    // Found or not is told apart from the position: a finger may stand on pixel (0, 0).
    for (const Touch& t : Input::touches())
        if (t.fingerId == currentFingerId) {
            position = Vector3(t.position.x, t.position.y, 0);
            return true;
        }
    return false;
}

void MultiTouchObject::TouchPressed() {
    OnPress(this);
    OnTouchPressed();
}

void MultiTouchObject::TouchUp() {
    // The hook runs before pressed is cleared and the event after it, so an OnUp subscriber finds
    // the object no longer pressed.
    OnTouchUp();
    pressed = false;
    OnUp(this);
}

Vector3 MultiTouchObject::WorldPosition() const {
    Camera* cam = Camera::main();
    if (!cam) return {};
    if (GetComponent<Collider2D>() && cam->orthographic) return cam->ScreenToWorldPoint(lastTouchPosition);
    Ray ray = cam->ScreenPointToRay(lastTouchPosition);
    float enter = 0;
    if (groundPlane.Raycast(ray, enter)) return ray.GetPoint(enter);
    return {};
}

bool MultiTouchObject::IsCursorStillOver() const {
    Camera* cam = Camera::main();
    if (!cam) return false;
    // All hits are searched, not just the nearest, so an object in front does not hide this one.
    auto hits = Physics::RaycastAll(cam->ScreenPointToRay(lastTouchPosition), 20.f);
    return std::any_of(hits.begin(), hits.end(), [&](const RaycastHit& h) { return h.gameObject() == gameObject(); });
}
