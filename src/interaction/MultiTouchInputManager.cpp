/*
 * Turns fingers or the mouse into touch-downs and slides, and decides which object answers. Update
 * takes one of two paths, both of which lead to TouchDown and TouchMove; these look for a target,
 * enter it in touchedObjects under the finger's id and call its NewTouch. From then on the target
 * follows the finger by itself, and the map here just tells which finger holds what. Start has to
 * run first, since it makes the colliders that GetCollider hands out.
 */
#include "interaction/MultiTouchInputManager.h"

#include <algorithm>
#include <string>

#include "interaction/MultiTouchDraggedCollider.h"
#include "interaction/MultiTouchObject.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

using namespace vl;

namespace {

constexpr int kFirstCollider = -1;
constexpr int kLastCollider = 9;

Renderer* RendererOf(GameObject* go) {
    return go->GetComponentInChildren<Renderer>();
}

// The 3D candidate's order: its own renderer, else one among its children, else among its parents.
int OrderOf3D(GameObject* go) {
    if (Renderer* r = RendererOf(go)) return r->sortingOrder;
    if (Renderer* r = go->GetComponentInParent<Renderer>()) return r->sortingOrder;
    // With no renderer the order is -1, so a drawn 2D hit of order 0 is still tried first in
    // TouchDown, where 0 < -1 is false.
    return -1;
}

}  // namespace

void MultiTouchInputManager::Describe(Describer<MultiTouchInputManager>& d) {
    d.field("hitDist", &MultiTouchInputManager::hitDist);
    d.field("support2DColliders", &MultiTouchInputManager::support2DColliders);
    d.field("support3DColliders", &MultiTouchInputManager::support3DColliders);
    d.field("canTouchMove", &MultiTouchInputManager::canTouchMove);
}
VL_COMPONENT(MultiTouchInputManager)

void MultiTouchInputManager::Start() {
    hasTouchscreen = Input::deviceType() != DeviceType::Desktop;
    for (int id = kFirstCollider; id <= kLastCollider; ++id) {
        GameObject* go = GameObject::Create("DraggedCollider" + std::to_string(id));
        auto* box = go->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        box->size = Vector2(0.75f, 0.75f);
        go->AddComponent<MultiTouchDraggedCollider>()->fingerId = id;
        // With gravity the body would drift away from its finger between two moves.
        go->AddComponent<Rigidbody2D>()->gravityScale = 0;
        draggedColliders[id] = go;
        go->transform()->SetParent(transform(), true);
    }
}

void MultiTouchInputManager::Update() {
    if (hasTouchscreen) TouchPath();
    else MousePath();
}

void MultiTouchInputManager::TouchPath() {
    // With no finger down, or no camera to cast from, the bindings are dropped and the next touch
    // starts from an empty map.
    if (Input::touchCount() == 0 || !Camera::main()) {
        touchedObjects.clear();
        return;
    }
    // A copy: a touch target's callbacks may run anything.
    const std::vector<Touch> touches = Input::touches();
    for (const Touch& t : touches) {
        switch (t.phase) {
            case TouchPhase::Began:
                TouchDown(t.position, t.fingerId);
                // Called for its side effect: the lookup switches the finger's collider on.
                GetCollider(t.fingerId);
                break;
            case TouchPhase::Moved:
                if (canTouchMove) TouchMove(t.position, t.fingerId);
                Follow(t.fingerId, t.position);
                break;
            case TouchPhase::Ended:
                // Fingers past the last collider have none to switch off.
                if (GameObject* c = GetCollider(t.fingerId)) c->SetActive(false);
                break;
            default:
                break;
        }
    }
}

void MultiTouchInputManager::MousePath() {
    Vector2 mouse(Input::mousePosition());
    if (Input::GetMouseButtonDown(0)) {
        GetCollider(-1);
        TouchDown(mouse, -1);
    }
    if (Input::GetMouseButton(0)) {
        if (canTouchMove) TouchMove(mouse, -1);
        Follow(-1, mouse);
    } else if (Input::GetMouseButtonUp(0)) {
        // The mouse is the one pointer on this path, so its release can empty the whole map.
        touchedObjects.clear();
        if (GameObject* c = GetCollider(-1)) c->SetActive(false);
    }
}

void MultiTouchInputManager::Follow(int fingerId, Vector2 screen) {
    GameObject* c = GetCollider(fingerId);
    Camera* cam = Camera::main();
    // A finger outside -1 to 9 has no collider, and without a camera there is no world point: in
    // both cases nothing moves.
    if (!c || !cam) return;
    Vector3 w = cam->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0));
    c->transform()->SetPosition(Vector3(w.x, w.y, 0));
}

GameObject* MultiTouchInputManager::GetTouchedObject(int touchId) const {
    // A finger without an entry gives null, which Holds reads as free.
    auto it = touchedObjects.find(touchId);
    return it == touchedObjects.end() ? nullptr : it->second.get();
}

// Looks through the bindings of every finger, so that TryAddNewTouch does not enter an object that
// another finger already holds.
bool MultiTouchInputManager::IsHeld(const GameObject* go) const {
    return std::any_of(touchedObjects.begin(), touchedObjects.end(),
                       [&](const auto& kv) { return kv.second.get() == go; });
}

GameObject* MultiTouchInputManager::GetCollider(int fingerId) {
    // The range is tested first, then the entry: until Start has filled the map, even -1 gives
    // null.
    if (fingerId < kFirstCollider || fingerId > kLastCollider) return nullptr;
    auto it = draggedColliders.find(fingerId);
    if (it == draggedColliders.end() || !it->second) return nullptr;
    it->second->SetActive(true);
    return it->second.get();
}

// Picks at most one target. The 3D ray gives one candidate with its order, then the 2D hits are
// walked from the highest order down, and the first usable target wins unless the candidate lies
// in front. With a candidate of order 3 and 2D hits of 5 and 2, the 5 is tried first; if it has no
// usable target, 2 < 3 hands the touch to the candidate.
void MultiTouchInputManager::TouchDown(Vector2 pScreenPos, int pFingerId) {
    // Raised before the camera test, so subscribers also hear of touches that hit nothing.
    if (touchDownEvent) touchDownEvent();
    Camera* cam = Camera::main();
    if (!cam) return;
    Ray ray = cam->ScreenPointToRay(Vector3(pScreenPos.x, pScreenPos.y, 0));
    Ref<MultiTouchObject> candidate;
    int candidateOrder = -1;
    if (support3DColliders) {
        RaycastHit hit;
        if (Physics::Raycast(ray, hit, static_cast<float>(hitDist))) {
            // The target must sit on the hit object itself here, while the 2D branch also accepts
            // one on a parent.
            candidate = hit.gameObject()->GetComponent<MultiTouchObject>();
            if (candidate) candidateOrder = OrderOf3D(hit.gameObject());
        }
        // Runs whether or not the ray hit something; the 2D hook below is reached only when no 2D
        // hit has settled the touch.
        OtherTouchDown3D(pScreenPos, pFingerId);
    }
    if (support2DColliders) {
        // Renderer and order are read once per hit, so the sort need not search the children at
        // each comparison.
        struct Hit {
            Ref<GameObject> go;
            bool hasRenderer;
            int order;
        };
        std::vector<Hit> hits;
        for (const RaycastHit2D& h : Physics2D::GetRayIntersectionAll(ray)) {
            Renderer* r = RendererOf(h.gameObject());
            hits.push_back({h.gameObject(), r != nullptr, r ? r->sortingOrder : 0});
        }
        // Drawn hits come before undrawn ones, then higher orders first, and equals keep the order
        // the ray gave them. Orders 2, none and 7 become 7, 2, none.
        std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
            if (a.hasRenderer != b.hasRenderer) return a.hasRenderer;
            return a.order > b.order;
        });
        for (const Hit& h : hits) {
            // The hits are sorted, so once the candidate beats one it would beat the rest as well,
            // and the walk can end. At equal orders the 2D hit is tried first.
            if (candidate && (!h.hasRenderer || h.order < candidateOrder)) {
                TryAddNewTouch(pFingerId, candidate);
                return;
            }
            if (!h.go) continue;
            auto* target = h.go->GetComponentInParent<MultiTouchObject>();
            // A locked or disabled target does not swallow the touch: the walk goes on to the hits
            // behind it.
            if (target && !target->IsLock() && target->enabled()) {
                TryAddNewTouch(pFingerId, target);
                return;
            }
        }
        OtherTouchDown2D(pScreenPos, pFingerId);
    }
    // Reached with 2D support off, or when no 2D hit took the touch.
    if (candidate) TryAddNewTouch(pFingerId, candidate);
}

void MultiTouchInputManager::TryAddNewTouch(int pFingerId, MultiTouchObject* obj) {
    if (!obj) return;
    Ref<MultiTouchObject> keep = obj;
    // An entry is made only for a free finger and an object nobody holds, but NewTouch is called
    // either way: the target itself decides whether to accept one more finger.
    if (!IsHeld(obj->gameObject()) && !Holds(pFingerId)) touchedObjects[pFingerId] = obj->gameObject();
    if (keep) keep->NewTouch(pFingerId);
}

void MultiTouchInputManager::TouchMove(Vector2 pScreenPos, int pFingerId) {
    Ref<GameObject> held = GetTouchedObject(pFingerId);
    // The held object is read once for both passes. If the first tag binds something, the second
    // call still gets the old value, but the Holds test stops it.
    CheckForDragTouches("TouchMoveObj", held.get(), pFingerId, pScreenPos);
    CheckForDragTouches("Shape", held.get(), pFingerId, pScreenPos);
}

void MultiTouchInputManager::CheckForDragTouches(const std::string& tag, GameObject* touchedObj, int pFingerId,
                                                 Vector2 pScreenPos) {
    // A finger that already holds an object with this tag needs no search; one that holds anything
    // else is refused later, by Holds.
    if ((touchedObj && touchedObj->CompareTag(tag)) || !support2DColliders) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    Vector3 w = cam->ScreenToWorldPoint(Vector3(pScreenPos.x, pScreenPos.y, 0));
    // The fingers' own triggers stand under the fingers: they never hide what is there.
    GameObject* under = nullptr;
    // A zero direction makes this a probe of the single point under the finger.
    for (const RaycastHit2D& h : Physics2D::RaycastAll(Vector2(w.x, w.y), Vector2()))
        if (!h.gameObject()->GetComponent<MultiTouchDraggedCollider>()) {
            under = h.gameObject();
            break;
        }
    // The tag is read from the collider's object, but the target may sit on a parent, and it is
    // the target's object that gets bound.
    if (!under || !under->CompareTag(tag)) return;
    auto* target = under->GetComponentInParent<MultiTouchObject>();
    if (!target || target->IsLock() || !target->enabled() || Holds(pFingerId)) return;
    // Entered before NewTouch, so the callbacks it raises already find the finger bound.
    touchedObjects[pFingerId] = target->gameObject();
    target->NewTouch(pFingerId);
}
