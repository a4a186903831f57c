/*
 * Turns the primary pointer's state into mouse messages for the object under it. Each OnInput call
 * resolves one target with ObjectAt, sends hover changes, then press, release or drag, then
 * OnMouseOver. The pressed and hovered references carry over between calls, and overlays
 * registered through the static functions can block the lookup.
 */
#include "platform/physics/PointerEvents.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/CameraRays.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2D.h"

#include "platform/ui/UIEventSystem.h"

namespace vl {
namespace {

struct Overlay {
    int token;
    PointerEvents::OverlayHitTest test;
};

// Allocated once and never deleted, so the list stays usable while other statics are destroyed at
// exit.
std::vector<Overlay>& Overlays() {
    static auto* o = new std::vector<Overlay>();
    return *o;
}

}  // namespace

// Tokens count up from 1, so 0 is never handed out and can mean "no overlay" to a caller.
int PointerEvents::AddOverlay(OverlayHitTest test) {
    static int next = 0;
    Overlays().push_back({++next, std::move(test)});
    return next;
}

void PointerEvents::RemoveOverlay(int token) {
    auto& o = Overlays();
    o.erase(std::remove_if(o.begin(), o.end(), [&](const Overlay& x) { return x.token == token; }), o.end());
}

GameObject* PointerEvents::ObjectAt(const Vector2& p) {
    // The widget layer is above every collider.
    if (UIEventSystem::IsPointerOverWidget(p)) return nullptr;
    // Iterates over a copy, so a hit test may add or remove overlays without invalidating this
    // loop.
    auto overlays = Overlays();
    for (const auto& o : overlays)
        if (o.test && o.test(p)) return nullptr;
    Ray ray;
    if (!CameraRays::ScreenPointToRay(p, ray)) return nullptr;
    GameObject* best = nullptr;
    float bestDistance = Physics::kInfinity;
    RaycastHit hit;
    if (Physics::Raycast(ray, hit)) {
        best = hit.gameObject();
        bestDistance = hit.distance;
    }
    RaycastHit2D hit2 = Physics2D::GetRayIntersection(ray);
    // The strict comparison lets the 3D hit win a tie; with no 3D hit, the infinite starting
    // distance lets a 2D hit at any finite distance through.
    if (hit2 && hit2.distance < bestDistance) best = hit2.gameObject();
    return best;
}

void PointerEvents::OnSceneUnloading() {
    pressed_ = nullptr;
    hovered_ = nullptr;
}

void PointerEvents::OnInput() {
    InputSystem* in = InputSystem::Current();
    if (!in) return;
    bool down = Input::GetMouseButtonDown(0);
    bool held = Input::GetMouseButton(0);
    bool up = Input::GetMouseButtonUp(0);
    // Nothing to hover before the pointer has been anywhere.
    if (!in->mouseSeen && !down && !held && !up && Input::touchCount() == 0) return;
    Vector2 p = Input::mousePosition();
    Ref<GameObject> hit = ObjectAt(p);

    if (hit.get() != hovered_.get()) {
        Ref<GameObject> old = hovered_;
        // Stored before the messages go out, so a handler that asks for the hovered object already
        // sees the new one.
        hovered_ = hit;
        if (old) old->SendMessage("OnMouseExit");
        if (hit) hit->SendMessage("OnMouseEnter");
    }

    if (down) {
        pressed_ = hit;
        if (hit) hit->SendMessage("OnMouseDown");
    } else if (up) {
        // Cleared before OnMouseUp is sent, so handlers see no pressed object. The reference is
        // tested again afterwards because the first handler may have destroyed the object.
        Ref<GameObject> was = pressed_;
        pressed_ = nullptr;
        if (was) {
            was->SendMessage("OnMouseUp");
            if (was && hit.get() == was.get()) was->SendMessage("OnMouseUpAsButton");
        }
    } else if (held && pressed_) {
        pressed_->SendMessage("OnMouseDrag");
    }
    if (hovered_) hovered_->SendMessage("OnMouseOver");

}

// After the input system has read the frame's events.
VL_ENGINE_SYSTEM(PointerEvents, 20)

}  // namespace vl
