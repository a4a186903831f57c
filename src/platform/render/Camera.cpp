/*
 * Converts points between screen, viewport, camera and world space, and builds picking rays from
 * the same maths. Screen points first become fractions of the camera's pixel rectangle, then are
 * scaled by the half extents of the view at their depth and carried through the camera's
 * transform; the opposite direction reverses those steps. HalfHeightAt is the shared source of
 * view size, so the narrow-screen widening reaches both directions and the rays alike.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderBackend.h"

namespace vl {

VL_COMPONENT(Camera)

void Camera::Describe(Describer<Camera>& d) {
    d.field("orthographic", &Camera::orthographic);
    d.field("orthographicSize", &Camera::orthographicSize);
    d.field("fieldOfView", &Camera::fieldOfView);
    d.field("nearClipPlane", &Camera::nearClipPlane);
    d.field("farClipPlane", &Camera::farClipPlane);
    d.field("backgroundColor", &Camera::backgroundColor);
    d.field("clearFlags", &Camera::clearFlags);
    d.field("depth", &Camera::depth);
    d.field("rect", &Camera::rect);
    d.field("cullingMask", &Camera::cullingMask);
}

Camera* Camera::main() {
    for (GameObject* g : GameObject::FindGameObjectsWithTag("MainCamera"))
        for (Camera* c : g->GetComponents<Camera>())
            if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : GameObject::FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // Stable, so cameras of equal depth keep the order in which they were found.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

// Headless runs have no window to measure, so the configured size is used; with no engine at all a
// fixed size keeps the projection maths working.
int Camera::ScreenWidth() {
    Engine* e = Engine::TryCurrent();
    if (!e) return 1280;
    return e->headless() ? e->options().width : e->renderer()->width();
}

int Camera::ScreenHeight() {
    Engine* e = Engine::TryCurrent();
    if (!e) return 800;
    return e->headless() ? e->options().height : e->renderer()->height();
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(ScreenWidth()), h = static_cast<float>(ScreenHeight());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

// Rounds to the nearest pixel: half of a 1281-pixel screen is 640.5, which gives 641.
int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.f;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    // Unit scale is used on purpose, so scaling the camera's object or its parents doesn't stretch
    // the view.
    return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one());
}

Matrix4x4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().inverseAffine(); }

float Camera::NarrowScreenZoom() {
    const float w = static_cast<float>(ScreenWidth()), h = static_cast<float>(ScreenHeight());
    if (w <= 0 || h <= 0) return 1.f;
    // On 1024x768 the shape is 1.333, so the zoom is 1.2. A half height of 5 becomes 6 and the
    // half width is 8, the same as on the 1.6 layout shape. The whole screen is measured here, not
    // the camera's own rectangle.
    return std::max(1.f, kLeastAspect / (w / h));
}

float Camera::HalfHeightAt(float distance) const {
    if (orthographic) return orthographicSize * NarrowScreenZoom();
    return distance * std::tan(fieldOfView * 0.5f * kDeg2Rad) * NarrowScreenZoom();
}

// Viewport 0..1 maps to -1..1 around the view axis; z is the distance ahead of the camera and
// passes through unscaled.
Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    float hh = HalfHeightAt(v.z);
    float hw = hh * aspect();
    return cameraToWorldMatrix().MultiplyPoint({(v.x * 2 - 1) * hw, (v.y * 2 - 1) * hh, v.z});
}

Vector3 Camera::WorldToViewportPoint(const Vector3& p) const {
    Vector3 l = worldToCameraMatrix().MultiplyPoint(p);
    float hh = HalfHeightAt(l.z);
    float hw = hh * aspect();
    // In perspective the half height is zero or negative at or behind the camera, so the division
    // is skipped and the viewport centre returned. Callers must check z to tell such points from
    // visible ones.
    if (hh <= 0 || hw <= 0) return {0.5f, 0.5f, l.z};
    return {(l.x / hw + 1) * 0.5f, (l.y / hh + 1) * 0.5f, l.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }
Vector3 Camera::WorldToScreenPoint(const Vector3& p) const { return ViewportToScreenPoint(WorldToViewportPoint(p)); }

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    if (orthographic) {
        // Orthographic rays are parallel: the viewport position shifts the origin on the near
        // plane, and the direction stays the camera's forward.
        Vector3 o = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
        return Ray(o, transform()->forward());
    }
    Vector3 pos = transform()->position();
    // Perspective rays all leave the camera's position, aimed through the viewport point one unit
    // ahead.
    return Ray(pos, ViewportToWorldPoint({v.x, v.y, 1.f}) - pos);
}

Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

}  // namespace vl
