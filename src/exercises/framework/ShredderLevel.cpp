/*
 * Gives shredder levels their shared steps as static helpers that keep no state: the level passes
 * in its own zones, sticker list and counts. TakeZones comes first, since it fills the zone
 * references that the refusing and shredding steps work on. Shred takes a sticker off the list
 * before destroying it, so the later SetDraggable and LineUp calls on that list see only the
 * stickers that remain.
 */
#include "exercises/framework/ShredderLevel.h"

#include <algorithm>

#include "exercises/framework/ExerciseLevel.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace {
// Without a playable clip the sticker is destroyed with no wait. The zone is freed last, so it
// stays occupied until the sticker is gone, and both references are tested after the wait because
// either object may have vanished.
vl::Routine DestroyAfterShred(vl::Ref<vl::GameObject> target, std::string shredAnimName, vl::Ref<ScriptDropZone> dropZone) {
    auto* anim = target ? target->GetComponentInChildren<vl::Animation>(true) : nullptr;
    if (anim && !shredAnimName.empty() && anim->Play(shredAnimName))
        if (vl::AnimationState* s = anim->GetState(shredAnimName); s && s->length() > 0) co_await vl::Wait(s->length());
    if (target) vl::Object::DestroyImmediate(target.get());
    if (dropZone) dropZone->UnlinkObject();
}
}  // namespace

bool ShredderLevelTools::TakeZones(vl::GameObject* holder, int intruderId, int wrongIntruderId,
                                   vl::Ref<ScriptDropZone>& dropZone, vl::Ref<ScriptDropZone>& wrongDropZone) {
    std::vector<ScriptDropZone*> zones;
    if (holder) zones = holder->GetComponents<ScriptDropZone>();
    // On failure the caller's two references are left as they were. Components beyond the second
    // are ignored, so the order on the object decides which zone eats and which refuses.
    if (zones.size() < 2) {
        vl::Log::Error("dropZoneObject needs 2 ScriptDropZone, please add more behaviors");
        return false;
    }
    dropZone = zones[0];
    wrongDropZone = zones[1];
    dropZone->tagDragAndDrop = intruderId;
    wrongDropZone->tagDragAndDrop = wrongIntruderId;
    return true;
}

void ShredderLevelTools::FitToIntruders(int intruders, int& wordToFind, const std::string& who) {
    if (intruders >= wordToFind) return;
    vl::Log::Error(who + " :: only " + std::to_string(intruders) + " words to shred");
    // With 5 words to find, 3 intruders lower the count to 3; with none it becomes 1, so the
    // target never drops to 0.
    wordToFind = std::max(intruders, 1);
}

void ShredderLevelTools::SendBackRefused(ScriptDropZone* wrongDropZone, const std::string& who) {
    if (!wrongDropZone) return;
    // The sticker has to be read before the zone is unlinked below, which happens whether or not
    // it held one.
    if (vl::GameObject* refused = wrongDropZone->GetObjectLinked()) {
        if (auto* drag = refused->GetComponent<ScriptDragAndDrop>()) drag->Unlink(true, false);
    } else {
        vl::Log::Error(who + " :: WrongAnswer :: the refusing zone holds nothing");
    }
    wrongDropZone->UnlinkObject();
}

void ShredderLevelTools::Shred(vl::Component* level, std::vector<vl::Ref<ScriptDragAndDrop>>& stickers, vl::GameObject* go,
                               const std::string& shredAnimName, vl::Ref<ScriptDropZone> dropZone) {
    if (!go || !level) return;
    // Done before the routine starts, so the level no longer counts or moves a sticker that is
    // being shredded.
    std::erase_if(stickers, [go](const vl::Ref<ScriptDragAndDrop>& s) { return !s || s->gameObject() == go; });
    level->StartRoutine(DestroyAfterShred(go, shredAnimName, std::move(dropZone)), "DestroySticker");
}

void ShredderLevelTools::SetDraggable(const std::vector<vl::Ref<ScriptDragAndDrop>>& stickers, bool active) {
    for (auto& sticker : stickers)
        if (sticker) sticker->draggable = active;
}

// The name is taken by value because it is used after the first wait, when a caller's temporary
// would be gone.
vl::Routine ShredderLevelTools::LineUp(const std::vector<vl::Ref<ScriptDragAndDrop>>& stickers,
                                       const std::vector<vl::Ref<vl::GameObject>>& endZone, float after, float speed,
                                       std::string who) {
    if (after > 0) co_await vl::Wait(after);
    if (endZone.size() < stickers.size())
        vl::Log::Error(who + " :: ShowEndStickers :: " + std::to_string(endZone.size()) + " end points for " +
                       std::to_string(stickers.size()) + " words");
    for (size_t i = 0; i < stickers.size(); ++i) {
        // Skipping keeps ranks fixed: if entry 1 is gone, entry 2 still goes to place 2 and place
        // 1 stays empty.
        if (!stickers[i]) continue;
        // Comes before the end place is checked, so a sticker without a place is disabled too.
        ExerciseLevelTools::DisableClick(stickers[i].get());
        if (i >= endZone.size() || !endZone[i]) continue;
        vl::Vector3 to = endZone[i]->transform()->position();
        vl::Vector3 from = stickers[i]->transform()->position();
        // The sticker keeps its own z, so lining up does not change its depth.
        vl::Tween::MoveTo(stickers[i]->gameObject(), vl::Vector3(to.x, to.y, from.z), speed).Ease(vl::Ease::InOutCubic);
    }
    // The glides start together and last equally long, so one wait covers them all.
    if (speed > 0) co_await vl::Wait(speed);
}
