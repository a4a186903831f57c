#include "interaction/SwipableObject.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"

using namespace vl;

void SwipableObject::Describe(Describer<SwipableObject>& d) {
    d.field("isLock", &SwipableObject::isLock);
    d.field("isMultiToucheable", &SwipableObject::isMultiToucheable);
    d.field("onTouchDownClick", &SwipableObject::onTouchDownClick);
    d.message("OnMouseDown", &SwipableObject::OnMouseDown);
    d.message("OnPress", &SwipableObject::OnPointerPress);
}
VL_COMPONENT(SwipableObject)

void SwipableObject::OnMouseDown() { NewTouch(-1); }

void SwipableObject::OnPointerPress(bool down) {
    // The release is seen by the frame step (the button is no longer held).
    if (down) NewTouch(-1);
}

void SwipableObject::NewTouch(int pFingerId) {
    if ((pressed && !isMultiToucheable) || isLock) return;
    currentFingerId = pFingerId;
    pressed = true;
    UpdatePressed(true);
    OnTouchDown();
}

void SwipableObject::CancelTouch() {
    if (pressed) TouchUp();
}

void SwipableObject::SetIsLock(bool lock) {
    if (!lock && pressed) TouchUp();
    isLock = lock;
}

void SwipableObject::SetIsPressed(bool value) {
    if (!value && pressed) TouchUp();
}

void SwipableObject::Update() {
    if (pressed && !isLock) UpdatePressed(false);
    if (!isPressing) return;
    Vector3 w;
    if (MouseWorldPoint(w) && !(w == currentPosition)) {
        currentPosition = w;
        currentSwipe = Vector3(w.x - downStartPos.x, w.y - downStartPos.y, 0);
    }
}

void SwipableObject::UpdatePressed(bool pIsTouchDown) {
    if (currentFingerId == -1) {
        pressed = Input::GetMouseButton(0);
        lastTouchPosition = Input::mousePosition();
        if (!pressed) {
            TouchUp();
            return;
        }
    } else {
        Vector3 p = GetTouchPosition();
        if (p == Vector3()) {
            TouchUp();
            return;
        }
        lastTouchPosition = p;
    }
    if (!pIsTouchDown) TouchPressed();
}

Vector3 SwipableObject::GetTouchPosition() const {
    for (const Touch& t : Input::touches())
        if (t.fingerId == currentFingerId) return Vector3(t.position.x, t.position.y, 0);
    return Vector3();
}

void SwipableObject::TouchPressed() { OnTouchPressed(); }

void SwipableObject::TouchUp() {
    OnTouchUp();
    pressed = false;
}

void SwipableObject::OnTouchDown() {
    posOnTouchDown = lastTouchPosition;
    if (onTouchDownClick) OnClicked();
    isPressing = true;
    MouseWorldPoint(downStartPos);
}

void SwipableObject::OnTouchUp() {
    const float limit = 0.05f * static_cast<float>(Screen::width());
    if (!onTouchDownClick && std::fabs(lastTouchPosition.x - posOnTouchDown.x) <= limit &&
        std::fabs(lastTouchPosition.y - posOnTouchDown.y) <= limit)
        OnClicked();
    if (isPressing) {
        isPressing = false;
        DoSwipe(currentSwipe);
    }
    currentSwipe = Vector3();
    downStartPos = Vector3();
    currentPosition = Vector3();
}

bool SwipableObject::MouseWorldPoint(Vector3& out) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    out = cam->ScreenToWorldPoint(Input::mousePosition());
    return true;
}
