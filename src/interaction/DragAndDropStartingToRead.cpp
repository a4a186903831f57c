/*
 * Drags an object with the mouse through a camera, in world or parent coordinates. OnMouseDown
 * records the object's screen depth and its offset from the pointer, OnMouseDrag adds that offset
 * to the pointer's current point, and OnMouseUp restores the start depth and lets ReleaseCore try
 * the zones or the way home. The base class reaches the choice of coordinates through Position and
 * Place.
 */
#include "interaction/DragAndDropStartingToRead.h"

#include "platform/input/Input.h"
#include "platform/render/Camera.h"

using namespace vl;

void DragAndDropStartingToRead::Describe(Describer<DragAndDropStartingToRead>& d) {
    DescribeCore(d);
    d.field("firstLetterMatch", &DragAndDropStartingToRead::firstLetterMatch);
    d.field("constrainToY", &DragAndDropStartingToRead::constrainToY);
    d.field("saveStartPosOnDragStart", &DragAndDropStartingToRead::saveStartPosOnDragStart);
    d.field("isLocal", &DragAndDropStartingToRead::isLocal);
    d.field("cameraToUse", &DragAndDropStartingToRead::cameraToUse);
    d.message("OnMouseDown", &DragAndDropStartingToRead::OnMouseDown);
    d.message("OnMouseDrag", &DragAndDropStartingToRead::OnMouseDrag);
    d.message("OnMouseUp", &DragAndDropStartingToRead::OnMouseUp);
}
VL_COMPONENT(DragAndDropStartingToRead)

Camera* DragAndDropStartingToRead::GetCamera() const { return cameraToUse ? cameraToUse.get() : Camera::main(); }

Vector3 DragAndDropStartingToRead::Position() const {
    return isLocal ? transform()->localPosition() : transform()->position();
}

void DragAndDropStartingToRead::Place(const Vector3& p) {
    transform()->SetPosition(p);
    if (isLocal) transform()->SetLocalPosition(p);
}

void DragAndDropStartingToRead::OnMouseDown() {
    if (!draggable) return;
    Camera* cam = GetCamera();
    if (!cam) return;
    hasbeenclicked = true;
    m_IsDragging = true;
    // A glide home may still be running and would pull against the pointer. The flag below must
    // fall with it, since OnMouseDrag ignores input while it is set.
    Tween::Stop(gameObject());
    restoringPosition = false;
    if (saveStartPosOnDragStart) startPosition = Position();
    // A local position stands in for a world point, as the camera sees it.
    screenPoint = cam->WorldToScreenPoint(Position());
    Vector3 mouse = Input::mousePosition();
    // zOffsetOnDrag counts here but not in OnMouseDrag, so with 0.25 the two points lie 0.25 apart
    // in depth, which shifts the object on the first drag.
    offset = Position() - cam->ScreenToWorldPoint(Vector3(mouse.x, mouse.y, screenPoint.z + zOffsetOnDrag));
    OnDragStart();
}

void DragAndDropStartingToRead::OnMouseDrag() {
    if (!draggable || !m_IsDragging || restoringPosition) return;
    Camera* cam = GetCamera();
    if (!cam) return;
    Vector3 mouse = Input::mousePosition();
    Vector3 v = cam->ScreenToWorldPoint(Vector3(mouse.x, mouse.y, screenPoint.z)) + offset;
    if (!constrainToY) {
        Place(v);
        return;
    }
    Vector3 w = transform()->position();
    transform()->SetPosition(Vector3(w.x, v.y, w.z));
    if (isLocal) {
        // Read after the world move, so local x and z match the new place; v.y is then taken as
        // the local height.
        Vector3 l = transform()->localPosition();
        transform()->SetLocalPosition(Vector3(l.x, v.y, l.z));
    }
}

void DragAndDropStartingToRead::OnMouseUp() {
    if (!draggable || restoringPosition) return;
    Vector3 p = Position();
    // The depth goes back before ReleaseCore, so the zones are checked with the object at its
    // start depth.
    Place(Vector3(p.x, p.y, startPosition.z));
    ReleaseCore();
}
