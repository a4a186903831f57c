#include "exercises/ex2/Ex2Level3.h"

#include "exercises/ex2/Exercise2Common.h"
#include "exercises/framework/GlassLevel.h"
#include "exercises/framework/Shredder.h"
#include "learner/WordProvider.h"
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
    GlassLevelTools::DealWords<ScriptDropZone>(stickers, words, "Ex2Level3",
                                               [this](ScriptDropZone* sticker, const WordDataPtr&) { sticker->tagDragAndDrop = glassId; });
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
    if (!MagGlass::SendBackFrom(go)) return;
    Exercise2Level::WrongAnswer();
}

vl::Routine Ex2Level3::ShowEndStickers(std::function<void()> callback) {
    // Named first: GCC mishandles temporaries inside a co_await expression.
    vl::Routine end = GlassLevelTools::ShowWinner(
        stickers, magGlass, endZone, endStickersSpeed, [this](const ScriptDropZone* s) { return HoldsLetter(s); },
        [this](vl::GameObject* found) { exercise2::ShowWithGreenInitial(found, ReadAnimName); }, &winner,
        "Ex2Level3 :: ShowEndStickers :: no word starts with the letter");
    co_await std::move(end);
    if (callback) callback();
}

void Ex2Level3::SwitchInteraction(bool enabled) {
    for (auto& sticker : stickers)
        if (sticker && sticker->gameObject()->activeSelf()) DisableCollider(sticker->gameObject(), enabled);
    if (magGlass) DisableCollider(magGlass->gameObject(), enabled);
}
