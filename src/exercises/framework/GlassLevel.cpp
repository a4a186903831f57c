/*
 * Holds the parts of the sticker levels that need no template. ShowPainted rewrites one sticker's
 * text, and ShowWinner is a routine that picks the winner, clears the rest away, moves the winner
 * and waits for it to be read. It ends with the reading, so a level that awaits it can go on to
 * complete afterwards.
 */
#include "exercises/framework/GlassLevel.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Tween.h"
#include "platform/core/Transform.h"
#include "platform/render/TextMesh.h"

void GlassLevelTools::ShowPainted(vl::GameObject* sticker, const std::string& readClip,
                                  const std::function<std::string(const std::string&)>& paint) {
    if (!sticker) return;
    if (auto* anim = sticker->GetComponentInChildren<vl::Animation>(true); anim && !readClip.empty()) anim->Play(readClip);
    auto* holder = sticker->GetComponentInChildren<ScriptHandleWordData>(true);
    auto* mesh = sticker->GetComponentInChildren<vl::TextMesh>(true);
    // The read clip has already started by this point, so a sticker without a word or a text mesh
    // still plays it.
    if (!holder || !holder->wordData || !mesh) return;
    mesh->text = paint(holder->wordData->Text());
}

// The stickers, the functions and the text are taken by value because the routine outlives the
// call that starts it. `winner` is a plain pointer and must stay valid past the first wait.
vl::Routine GlassLevelTools::ShowWinner(std::vector<vl::Ref<ScriptDropZone>> stickers, vl::Ref<ScriptDragAndDrop> glass,
                                        vl::Ref<vl::GameObject> endZone, float speed,
                                        std::function<bool(const ScriptDropZone*)> holds,
                                        std::function<void(vl::GameObject*)> showFound, vl::Ref<ScriptDropZone>* winner,
                                        std::string noWinner) {
    co_await vl::Wait(0.1f);
    vl::Ref<ScriptDropZone> found;
    for (auto& sticker : stickers) {
        if (!sticker) continue;
        if (holds && holds(sticker.get())) found = sticker;
        else vl::Tween::ScaleTo(sticker->gameObject(), vl::Vector3(0, 0, 0), 0.5f).Ease(vl::Ease::InCirc);
    }
    // Written before the check below, so the caller's `winner` is emptied when no sticker holds.
    if (winner) *winner = found;
    if (glass) vl::Tween::ScaleTo(glass->gameObject(), vl::Vector3(0, 0, 0), 0.25f).Ease(vl::Ease::InCirc);
    if (!found) {
        vl::Log::Error(noWinner);
        co_return;
    }
    if (endZone) {
        vl::Vector3 to = endZone->transform()->position();
        vl::Vector3 from = found->transform()->position();
        vl::Tween::MoveTo(found->gameObject(), vl::Vector3(to.x, to.y, from.z), speed).Ease(vl::Ease::InOutCubic);
    }
    if (speed > 0) co_await vl::Wait(speed);
    // The winner may have been destroyed during the glide, so it is tested again before use.
    if (!found) co_return;
    if (showFound) showFound(found->gameObject());
    if (auto* holder = found->GetComponentInChildren<ScriptHandleWordData>(true)) {
        vl::Ref<ScriptHandleWordData> reader(holder);
        vl::RoutineHandle reading = reader->StartRoutine(reader->ReadText(), "ReadText");
        co_await reading;
    }
}
