#include "exercises/ex2/Ex2Level3.h"

#include "exercises/ex2/Exercise2Common.h"
#include "exercises/framework/Shredder.h"
#include "learner/WordProvider.h"
#include "platform/anim/Tween.h"
#include "platform/core/Transform.h"
#include "server/TovrinAnalytics.h"
#include "services/Utils.h"

VL_COMPONENT(Ex2Level3)

void Ex2Level3::Describe(vl::Describer<Ex2Level3>& d) {
    d.base<Exercise2Level>();
    d.field("stickers", &Ex2Level3::stickers);
    d.field("magGlass", &Ex2Level3::magGlass);
    d.field("ReadAnimName", &Ex2Level3::ReadAnimName);
    d.field("endZone", &Ex2Level3::endZone);
    d.field("endStickersSpeed", &Ex2Level3::endStickersSpeed);
    d.field("glassId", &Ex2Level3::glassId);
    d.message("CheckDrop", &Ex2Level3::CheckDrop);
}

void Ex2Level3::InitializeLevel() {
    Exercise2Level::InitializeLevel();
    if (!gameManager) return;
    if (gameManager->selection.empty()) {
        vl::Log::Error("Ex2Level3 :: InitializeLevel :: no letter chosen");
        return;
    }
    WordDataList& words = gameManager->listWords;
    words = WordProvider::Shared()->GetWordsExercise2(gameManager->selection[0], levelInfo ? levelInfo->number : 3);
    Utils::Shuffle(words);
    if (words.size() < stickers.size())
        vl::Log::Error("Ex2Level3 :: InitializeLevel :: " + std::to_string(words.size()) + " words for " +
                       std::to_string(stickers.size()) + " stickers");
    for (size_t i = 0; i < stickers.size(); ++i) {
        if (!stickers[i]) continue;
        if (i >= words.size()) {
            stickers[i]->gameObject()->SetActive(false);
            continue;
        }
        stickers[i]->tagDragAndDrop = glassId;
        SetWordData(stickers[i]->gameObject(), words[i], true);
    }
    if (magGlass) magGlass->tagDragAndDrop = glassId;
    TovrinAnalytics::Shared().SendMetric(2, 1);
}

bool Ex2Level3::HoldsLetter(const ScriptDropZone* sticker) const {
    if (!sticker || !sticker->gameObject()->activeSelf() || !gameManager || gameManager->selection.empty()) return false;
    auto* holder = sticker->GetComponentInChildren<ScriptHandleWordData>(true);
    return holder && holder->wordData && exercise2::StartsWith(*holder->wordData, gameManager->selection[0]);
}

void Ex2Level3::CheckDrop(vl::GameObject* go) {
    auto* zone = go ? go->GetComponent<ScriptDropZone>() : nullptr;
    if (HoldsLetter(zone)) RightAnswer();
    else WrongDrop(go);
}

void Ex2Level3::RightAnswer() {
    Exercise2Level::RightAnswer();
    CheckLevelCompletion();
}

bool Ex2Level3::CheckLevelCompletion() {
    if (Won()) return true;
    if (!Exercise2Level::CheckLevelCompletion()) return false;
    StartRoutine(ShowEndStickers([this] { Complete(); }), "ShowEndStickers");
    return true;
}

void Ex2Level3::WrongDrop(vl::GameObject* go) {
    auto* zone = go ? go->GetComponent<ScriptDropZone>() : nullptr;
    if (!zone) return;
    if (vl::GameObject* held = zone->GetObjectLinked()) {
        if (auto* glass = held->GetComponent<MagGlass>()) glass->OnWrongDrop();
        if (auto* drag = held->GetComponent<ScriptDragAndDrop>()) drag->Unlink(true, false);
    }
    zone->UnlinkObject();
    if (auto* holder = go->GetComponentInChildren<ScriptHandleWordData>(true)) holder->StartRoutine(holder->ReadText(), "ReadText");
    Exercise2Level::WrongAnswer();
}

vl::Routine Ex2Level3::ShowEndStickers(std::function<void()> callback) {
    co_await vl::Wait(0.1f);
    winner = nullptr;
    for (auto& sticker : stickers) {
        if (!sticker) continue;
        if (HoldsLetter(sticker.get())) winner = sticker;
        else vl::Tween::ScaleTo(sticker->gameObject(), vl::Vector3(0, 0, 0), 0.5f).Ease(vl::Ease::InCirc);
    }
    if (magGlass) vl::Tween::ScaleTo(magGlass->gameObject(), vl::Vector3(0, 0, 0), 0.25f).Ease(vl::Ease::InCirc);
    if (!winner) {
        vl::Log::Error("Ex2Level3 :: ShowEndStickers :: no word starts with the letter");
    } else {
        if (endZone) {
            vl::Vector3 to = endZone->transform()->position();
            vl::Vector3 from = winner->transform()->position();
            vl::Tween::MoveTo(winner->gameObject(), vl::Vector3(to.x, to.y, from.z), endStickersSpeed).Ease(vl::Ease::InOutCubic);
        }
        if (endStickersSpeed > 0) co_await vl::Wait(endStickersSpeed);
        if (winner) {
            exercise2::ShowWithGreenInitial(winner->gameObject(), ReadAnimName);
            co_await ReadWord(winner->GetComponentInChildren<ScriptHandleWordData>(true));
        }
    }
    if (callback) callback();
}

void Ex2Level3::SwitchInteraction(bool enabled) {
    for (auto& sticker : stickers)
        if (sticker && sticker->gameObject()->activeSelf()) DisableCollider(sticker->gameObject(), enabled);
    if (magGlass) DisableCollider(magGlass->gameObject(), enabled);
}
