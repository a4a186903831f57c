/*
 * Moves an object with the pointer. The press stores the object's screen depth and its distance
 * from the pointer, each drag event applies both to the new pointer position, and the release
 * hands over to ReleaseCore. Without a main camera, press and drag do nothing.
 */
#include "interaction/ScriptDragAndDrop.h"

#include "platform/input/Input.h"
#include "platform/render/Camera.h"

using namespace vl;

void ScriptDragAndDrop::Describe(Describer<ScriptDragAndDrop>& d) {
    DescribeCore(d);
    d.message("OnMouseDown", &ScriptDragAndDrop::OnMouseDown);
    d.message("OnMouseDrag", &ScriptDragAndDrop::OnMouseDrag);
    d.message("OnMouseUp", &ScriptDragAndDrop::OnMouseUp);
}
VL_COMPONENT(ScriptDragAndDrop)

void ScriptDragAndDrop::OnMouseDown() {
    if (!draggable) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    hasbeenclicked = true;
    m_IsDragging = true;
    // A return (or a snap) in progress ends where it is, without its completion.
    Tween::Stop(gameObject());
    restoringPosition = false;
    screenPoint = cam->WorldToScreenPoint(transform()->position());
    Vector3 mouse = Input::mousePosition();
    // The offset keeps the object from jumping to the pointer. It is measured zOffsetOnDrag deeper
    // than the drag uses, so a value of 1 brings the object one unit nearer to the camera.
    offset = transform()->position() - cam->ScreenToWorldPoint(Vector3(mouse.x, mouse.y, screenPoint.z + zOffsetOnDrag));
    OnDragStart();
}

void ScriptDragAndDrop::OnMouseDrag() {
    if (!draggable || !m_IsDragging || restoringPosition) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    Vector3 mouse = Input::mousePosition();
    transform()->SetPosition(cam->ScreenToWorldPoint(Vector3(mouse.x, mouse.y, screenPoint.z)) + offset);
}

void ScriptDragAndDrop::OnMouseUp() {
    if (!draggable || restoringPosition) return;
    Vector3 p = transform()->position();
    // Undoes that depth shift before the drop is handled.
    transform()->SetPosition(Vector3(p.x, p.y, startPosition.z));
    ReleaseCore();
}
