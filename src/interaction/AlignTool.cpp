/*
 * The two Align methods find a point on the source and a point on the target, then add the
 * difference to the source's position, so the source's pivot may lie anywhere in its bounds.
 * Renderer, widget and camera points all come from GetAnchorPos on a box. The methods are static
 * and keep no state between calls.
 */
#include "interaction/AlignTool.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIWidget.h"

using namespace vl;

Vector3 AlignTool::GetAnchorPos(const Bounds& b, Anchor anchor) {
    Vector3 mn = b.min(), c = b.center, mx = b.max();
    switch (anchor) {
        // The depth varies with the anchor too: the upper ones take the largest z, the middle ones
        // the centre's. AlignWithPoint3D can therefore change the source's depth when a box is not
        // flat.
        case Anchor::UpperLeft: return {mn.x, mx.y, mx.z};
        case Anchor::UpperCenter: return {c.x, mx.y, mx.z};
        case Anchor::UpperRight: return {mx.x, mx.y, mx.z};
        case Anchor::MiddleLeft: return {mn.x, c.y, c.z};
        case Anchor::MiddleCenter: return {c.x, c.y, c.z};
        case Anchor::MiddleRight: return {mx.x, c.y, c.z};
        case Anchor::LowerLeft: return {mn.x, mn.y, mn.z};
        case Anchor::LowerCenter: return {c.x, mn.y, c.z};
        case Anchor::LowerRight: return {mx.x, mn.y, mn.z};
    }
    return {0, 0, 0};
}

Vector3 AlignTool::GetAnchorPos(const Renderer* renderer, Anchor anchor) {
    return renderer ? GetAnchorPos(renderer->bounds(), anchor) : Vector3{};
}

Vector3 AlignTool::GetPosOnObject(const Transform* t, Anchor anchor) {
    if (auto* r = t->GetComponent<Renderer>()) return GetAnchorPos(r, anchor);
    // A widget label has no renderer of its own; its rectangle is what is drawn.
    if (auto* w = t->GetComponent<UIWidget>()) return GetAnchorPos(w->bounds(), anchor);
    return t->position();
}

Vector3 AlignTool::GetCameraAnchorPos(const Camera* camera, Anchor anchor, float distance) {
    // Two opposite screen corners, projected at the same distance, span the box of the view.
    Vector3 a = camera->ScreenToWorldPoint({0, 0, distance});
    Vector3 b = camera->ScreenToWorldPoint(
        {static_cast<float>(Camera::ScreenWidth()), static_cast<float>(Camera::ScreenHeight()), distance});
    // A rotated camera can give the second corner the smaller coordinate, so each axis is sorted
    // before the box is built.
    Vector3 mn{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    Vector3 mx{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    return GetAnchorPos(Bounds::FromMinMax(mn, mx), anchor);
}

void AlignTool::AlignWithPoint3D(Transform* source, Anchor sourceAnchor, const Transform* destination, Anchor destAnchor) {
    if (!source || !destination) {
        Log::Error("Can't do alignment. Source or destination is null");
        return;
    }
    // If the destination's point is at x 5 and the source's at x 3, the source moves by 2: a
    // position of 2.5 becomes 4.5.
    Vector3 move = GetPosOnObject(destination, destAnchor) - GetPosOnObject(source, sourceAnchor);
    if (move.magnitude() > threshold) source->SetPosition(source->position() + move);
}

void AlignTool::AlignWithCameraPoint(Transform* source, Anchor sourceAnchor, const Camera* camera, Anchor cameraAnchorPt,
                                     float offset_x, float offset_y, float offset_z) {
    if (!source || !camera) {
        Log::Error("Can't do alignment. Source or camera is null");
        return;
    }
    // Under a perspective camera the visible area grows with distance, so the screen point is
    // taken at the source's distance.
    float distance = Vector3::Distance(camera->transform()->position(), source->position());
    Vector3 target = GetCameraAnchorPos(camera, cameraAnchorPt, distance) + Vector3{offset_x, offset_y, offset_z};
    Vector3 move = target - GetPosOnObject(source, sourceAnchor);
    // Cleared before the length test, so a difference in depth alone causes no move.
    move.z = 0;
    if (move.magnitude() > threshold) source->SetPosition(source->position() + move);
}
