#pragma once
// What the shredder levels of exercises 2 and 3 share: the shredder's two
// zones, a refused sticker sent home, an intruder shredded away, and the kept
// words lined up on their end places before they are read.
#include <string>
#include <vector>

#include "exercises/framework/Shredder.h"
#include "interaction/ScriptDragAndDrop.h"
#include "interaction/ScriptDropZone.h"
#include "platform/core/Routine.h"

class ShredderLevelTools {
public:
    // The eating zone is the first ScriptDropZone on `holder`, tagged
    // `intruderId`; the refusing zone the second, tagged `wrongIntruderId`.
    // False, logged, when `holder` has fewer than two.
    static bool TakeZones(vl::GameObject* holder, int intruderId, int wrongIntruderId, vl::Ref<ScriptDropZone>& dropZone,
                          vl::Ref<ScriptDropZone>& wrongDropZone);

    // A set short of intruders is still won once they are all shredded.
    static void FitToIntruders(int intruders, int& wordToFind, const std::string& who);

    // `level` hears through `activate` when the shredder on `shredderObject`
    // gets upset and calms down; `subscribed` is set to the shredder heard.
    template <class L>
    static void Listen(vl::GameObject* shredderObject, L* level, void (L::*activate)(bool), vl::Ref<Shredder>& subscribed) {
        if (!shredderObject) return;
        if (auto* shredder = shredderObject->GetComponent<Shredder>()) {
            shredder->activateSticker.Add(level, activate);
            subscribed = shredder;
        }
    }

    // The sticker the refusing zone holds glides home and the zone is freed
    // (an empty zone is logged under `who`).
    static void SendBackRefused(ScriptDropZone* wrongDropZone, const std::string& who);

    // `go` leaves `stickers` (with any sticker already gone), plays
    // `shredAnimName` in a routine of `level`, is destroyed and `dropZone`
    // freed.
    static void Shred(vl::Component* level, std::vector<vl::Ref<ScriptDragAndDrop>>& stickers, vl::GameObject* go,
                      const std::string& shredAnimName, vl::Ref<ScriptDropZone> dropZone);

    static void SetDraggable(const std::vector<vl::Ref<ScriptDragAndDrop>>& stickers, bool active);

    // After `after` s the stickers can no longer be dragged or clicked and
    // glide in `speed` s to the end place of their rank (fewer places than
    // stickers is logged under `who`). The lists are read after the wait, so
    // they must be the level's own and the routine run by the level.
    static vl::Routine LineUp(const std::vector<vl::Ref<ScriptDragAndDrop>>& stickers,
                              const std::vector<vl::Ref<vl::GameObject>>& endZone, float after, float speed, std::string who);
};
