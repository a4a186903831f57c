/*
 * Turns screen points into world rays through one replaceable provider. The default provider looks
 * up the main camera on each call, so a camera that appears or goes away is followed without a
 * reset.
 */
#include "platform/physics/CameraRays.h"

#include "platform/input/Screen.h"

#include "platform/render/Camera.h"

namespace vl {
namespace {

// The main camera's ray when there is one, else the stand-in view.
CameraRays::Provider Default() {
    auto standIn = CameraRays::Orthographic({0, 0, -10}, 5);
    return [standIn](const Vector2& p, Ray& ray) {
        if (Camera* cam = Camera::main()) {
            ray = cam->ScreenPointToRay(Vector3(p.x, p.y, 0));
            return true;
        }
        return standIn(p, ray);
    };
}

CameraRays::Provider& Current() {
    static auto* p = new CameraRays::Provider(Default());
    return *p;
}

}  // namespace

void CameraRays::SetProvider(Provider provider) { Current() = std::move(provider); }

void CameraRays::ResetProvider() { Current() = Default(); }

bool CameraRays::ScreenPointToRay(const Vector2& p, Ray& ray) {
    const Provider& f = Current();
    // An empty provider counts as having no camera and yields false.
    return f && f(p, ray);
}

CameraRays::Provider CameraRays::Orthographic(const Vector3& position, float size) {
    return [position, size](const Vector2& p, Ray& ray) {
        float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        if (w <= 0 || h <= 0) return false;
        float aspect = w / h;
        // The screen fraction is centred on zero, then scaled to the view. At 1280 by 800 with
        // size 5, the right edge lies 8 units from the centre and the top 5.
        float x = position.x + (p.x / w - 0.5f) * 2 * size * aspect;
        float y = position.y + (p.y / h - 0.5f) * 2 * size;
        ray = Ray({x, y, position.z}, {0, 0, 1});
        return true;
    };
}

}  // namespace vl
