/*
 * Links a matching draggable to this zone and tells the target about it. Trigger events only
 * register the zone with the draggable or remove it; CheckMatching decides whether the object is
 * accepted. Take then links it and sends functionOnDrop, after which Snap sends
 * functionZoneFilled, either at once or when the glide to the destination ends.
 */
#include "interaction/ScriptDropZone.h"

#include "interaction/ScriptDragAndDrop.h"
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

using namespace vl;

void ScriptDropZone::Describe(Describer<ScriptDropZone>& d) {
    d.field("snapToPosition", &ScriptDropZone::snapToPosition);
    d.field("snapPosition", &ScriptDropZone::snapPosition);
    d.field("snapUseTime", &ScriptDropZone::snapUseTime);
    d.field("snapTime", &ScriptDropZone::snapTime);
    d.field("tagDragAndDrop", &ScriptDropZone::tagDragAndDrop);
    d.field("snapScale", &ScriptDropZone::snapScale);
    d.messageField("functionZoneFilled", &ScriptDropZone::functionZoneFilled);
    d.messageField("functionOnDrop", &ScriptDropZone::functionOnDrop);
    d.field("target", &ScriptDropZone::target);
    d.field("canLinkMoreThanOne", &ScriptDropZone::canLinkMoreThanOne);
    d.field("DEBUG", &ScriptDropZone::DEBUG);
    d.message("Snap", &ScriptDropZone::Snap);
    d.message("UnlinkObject", &ScriptDropZone::UnlinkObject);
    d.message("OnTriggerEnter", &ScriptDropZone::OnTriggerEnter);
    d.message("OnTriggerExit", &ScriptDropZone::OnTriggerExit);
}
VL_COMPONENT(ScriptDropZone)

void ScriptDropZone::Start() {
    if (auto* c = GetComponent<Collider>()) c->isTrigger = true;
}

void ScriptDropZone::OnTriggerEnter(Component* other) {
    // A disabled zone takes no new entries, but OnTriggerExit has no such test, so an object
    // already inside can still leave.
    if (!enabled() || !other) return;
    if (auto* d = other->GetComponent<ScriptDragAndDrop>()) d->EnterInZone(this);
}

void ScriptDropZone::OnTriggerExit(Component* other) {
    if (!other) return;
    if (auto* d = other->GetComponent<ScriptDragAndDrop>()) d->LeaveZone(this);
}

GameObject* ScriptDropZone::Destination() { return snapPosition ? snapPosition.get() : gameObject(); }

// Returns true only when the caller still has to glide the object into place. The drop message may
// destroy the zone or the object, so both are held as Ref and tested afterwards.
bool ScriptDropZone::Take(ScriptDragAndDrop* d) {
    Ref<GameObject> self = gameObject();
    Ref<GameObject> obj = d->gameObject();
    LinkObject(d);
    if (self && target && !functionOnDrop.empty()) target->SendMessage(functionOnDrop, Value(gameObject()));
    if (!self || !obj) return false;
    if (snapToPosition) return true;
    Snap();
    return false;
}

// True means the zone accepted the object, even if the drop message then destroyed it or sent it
// away. An object is refused unless it is being dragged, has no zone yet and carries the same tag.
bool ScriptDropZone::CheckMatching(GameObject* other) {
    if (!other) {
        Log::Warning("ScriptDropZone :: CheckMatching called with a null parameter");
        return false;
    }
    auto* d = other->GetComponent<ScriptDragAndDrop>();
    if (!d || d->dropZone || !d->IsDragging() || d->tagDragAndDrop != tagDragAndDrop) return false;
    if (objectLinked) {
        if (!canLinkMoreThanOne) return false;
        // Only the record goes: the old object stays linked to this zone.
        objectLinked = nullptr;
    }
    Ref<GameObject> obj = other;
    Ref<ScriptDragAndDrop> dragged(d);
    if (!Take(d)) return true;
    // The drop message sent it away again (a refused answer going home): no snap pulls it back.
    if (!dragged || dragged->dropZone.get() != this) return true;
    GameObject* dest = Destination();
    Vector3 p = dest->transform()->position();
    if (snapScale) Tween::ScaleTo(obj, dest->transform()->localScale(), snapTime);
    float t = snapTime;
    if (!snapUseTime) {
        if (snapTime > 0) {
            // Here snapTime is a speed: a distance of 6 at snapTime 3 takes 2 seconds. With
            // snapUseTime it is the duration itself.
            t = Vector3::Distance(obj->transform()->position(), p) / snapTime;
        } else {
            Log::Warning("ScriptDropZone :: CheckMatching: snapTime 0 is no speed, the object snaps at once (" + name() + ")");
            t = 0;
        }
    }
    // This zone's own snap: a second zone on the same object must not hear it.
    Ref<ScriptDropZone> self(this);
    Tween::MoveTo(obj, p, t).OnComplete([self] {
        if (self) self->Snap();
    });
    return true;
}

// Dragging is switched off and the zone set before OnDrop, so code run from there already sees the
// link. OnDrop may destroy the object, and the zone records it only if it is still there.
void ScriptDropZone::LinkObject(ScriptDragAndDrop* other) {
    Ref<ScriptDragAndDrop> d = other;
    d->draggable = false;
    d->dropZone = this;
    d->OnDrop();
    if (!d) return;
    objectLinked = d->gameObject();
    d->objectLinked = gameObject();
}

// Reports the zone as filled, passing the zone's own object so that one target can serve several
// zones. It moves nothing itself.
void ScriptDropZone::Snap() {
    if (!target || functionZoneFilled.empty()) return;
    if (DEBUG) Log::Info("Snap");
    target->SendMessage(functionZoneFilled, Value(gameObject()));
}
