/*
 * Runs a drop zone that accepts several tags. Awake disables the box collider and OpenLater
 * enables it again after 2 seconds. CheckMatching tests a dropped object, links it through the
 * base class's Take and starts a glide whose completion sends "Snap" back to this zone.
 */
#include "interaction/ScriptMultiDropZone.h"

#include <algorithm>

#include "interaction/ScriptDragAndDrop.h"
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"

using namespace vl;

void ScriptMultiDropZone::Describe(Describer<ScriptMultiDropZone>& d) {
    d.base<ScriptDropZone>();
    d.field("tagDragAndDropList", &ScriptMultiDropZone::tagDragAndDropList);
}
VL_COMPONENT(ScriptMultiDropZone)

void ScriptMultiDropZone::Awake() {
    // Nothing can be dropped on it in the first seconds of its life.
    if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
    StartRoutine(OpenLater());
}

Routine ScriptMultiDropZone::OpenLater() {
    co_await Wait(2.f);
    if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(true);
}

bool ScriptMultiDropZone::CheckMatching(GameObject* other) {
    auto* d = other ? other->GetComponent<ScriptDragAndDrop>() : nullptr;
    if (!d) {
        Log::Warning("ScriptMultiDropZone :: CheckMatching called with an object that is not draggable");
        return false;
    }
    // Refused when the object already has a zone or this zone already holds an object.
    if (d->dropZone || objectLinked) return false;
    if (std::find(tagDragAndDropList.begin(), tagDragAndDropList.end(), d->tagDragAndDrop) == tagDragAndDropList.end())
        return false;
    Ref<GameObject> obj = other;
    // False from Take means that no glide is left to do, not a refusal, so the answer is still
    // true.
    if (!Take(d)) return true;
    Vector3 p = Destination()->transform()->position();
    Vector3 to(p.x, p.y, obj->transform()->position().z);
    Tween::MoveTo(obj, to, snapTime).Ease("easeinoutexpo").OnComplete("Snap", gameObject());
    return true;
}

bool ScriptMultiDropZone::GetIndexesOfCorrespondingTag(int tagToCheck, std::vector<int>& resultList) const {
    // Drops what an earlier call left in the list. With tags {4, 7, 4}, asking for 4 gives 0 and
    // 2.
    resultList.clear();
    for (size_t i = 0; i < tagDragAndDropList.size(); ++i)
        if (tagDragAndDropList[i] == tagToCheck) resultList.push_back(static_cast<int>(i));
    return true;
}
