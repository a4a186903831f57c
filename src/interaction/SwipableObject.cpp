#include "interaction/SwipableObject.h"

#include "platform/input/Input.h"
#include "platform/render/Camera.h"

using namespace vl;

void SwipableObject::Describe(Describer<SwipableObject>& d) {
    d.base<MultiTouchButton>();
    d.message("OnMouseDown", &SwipableObject::OnMouseDown);
    d.message("OnPress", &SwipableObject::OnPointerPress);
}
VL_COMPONENT(SwipableObject)

// With a manager in the scene the same press arrives twice; the second is
// ignored, as the object is already pressed.
void SwipableObject::OnMouseDown() { NewTouch(-1); }

void SwipableObject::OnPointerPress(bool down) {
    // The release is seen by the frame step (the button is no longer held).
    if (down) NewTouch(-1);
}

void SwipableObject::Update() {
    MultiTouchObject::Update();
    if (!isPressing) return;
    Vector3 w;
    if (MouseWorldPoint(w) && !(w == currentPosition)) {
        currentPosition = w;
        currentSwipe = Vector3(w.x - downStartPos.x, w.y - downStartPos.y, 0);
    }
}

void SwipableObject::OnTouchDown() {
    MultiTouchButton::OnTouchDown();
    isPressing = true;
    MouseWorldPoint(downStartPos);
}

void SwipableObject::OnTouchUp() {
    MultiTouchButton::OnTouchUp();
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
