#include "exercises/ex4/Ex4Level3.h"

#include "exercises/framework/GlassLevel.h"
#include "exercises/framework/Shredder.h"
#include "learner/WordProvider.h"
#include "server/TovrinAnalytics.h"
#include "services/Utils.h"

VL_COMPONENT(Ex4Level3)

void Ex4Level3::Describe(vl::Describer<Ex4Level3>& d) {
    d.base<Exercise4Level>();
    d.field("stickers", &Ex4Level3::stickers);
    d.field("magGlass", &Ex4Level3::magGlass);
    d.field("ReadAnimName", &Ex4Level3::ReadAnimName);
    d.field("endZone", &Ex4Level3::endZone);
    d.field("endStickersSpeed", &Ex4Level3::endStickersSpeed);
    d.field("glassId", &Ex4Level3::glassId);
    d.message("CheckDrop", &Ex4Level3::CheckDrop);
}

void Ex4Level3::InitializeLevel() {
    Exercise4Level::InitializeLevel();
    const std::string sound = ChosenSound("Ex4Level3 :: InitializeLevel");
    if (sound.empty()) return;
    WordDataList& words = gameManager->listWords;
    words = WordProvider::Shared()->GetWordsExercise4(sound, levelInfo ? levelInfo->number : 3);
    Utils::Shuffle(words);
    GlassLevelTools::DealWords<ScriptDropZone>(stickers, words, "Ex4Level3",
                                               [this](ScriptDropZone* sticker, const WordDataPtr&) { sticker->tagDragAndDrop = glassId; });
    if (magGlass) magGlass->tagDragAndDrop = glassId;
    TovrinAnalytics::Shared().SendMetric(2, 1);
}

bool Ex4Level3::ShowsSound(const ScriptDropZone* sticker) const {
    if (!sticker || !sticker->gameObject()->activeSelf() || !gameManager || gameManager->selection.empty()) return false;
    auto* holder = sticker->GetComponentInChildren<ScriptHandleWordData>(true);
    return holder && holder->wordData && exercise4::ShowsSound(*holder->wordData, gameManager->selection[0]);
}

void Ex4Level3::CheckDrop(vl::GameObject* go) {
    auto* zone = go ? go->GetComponent<ScriptDropZone>() : nullptr;
    if (ShowsSound(zone)) CheckLevelCompletion();
    else WrongDrop(go);
}

void Ex4Level3::WrongDrop(vl::GameObject* go) {
    if (!MagGlass::SendBackFrom(go)) return;
    Exercise4Level::WrongAnswer();
}

bool Ex4Level3::CheckLevelCompletion() {
    if (Won()) return true;
    if (!Exercise4Level::CheckLevelCompletion()) return false;
    StartRoutine(ShowEndStickers([this] { Complete(); }), "ShowEndStickers");
    return true;
}

vl::Routine Ex4Level3::ShowEndStickers(std::function<void()> callback) {
    const std::string sound = ChosenSound("Ex4Level3 :: ShowEndStickers");
    // Named first: GCC mishandles temporaries inside a co_await expression.
    vl::Routine end = GlassLevelTools::ShowWinner(
        stickers, magGlass, endZone, endStickersSpeed, [this](const ScriptDropZone* s) { return ShowsSound(s); },
        [this, sound](vl::GameObject* found) { exercise4::ShowWithGreenSound(found, sound, false, ReadAnimName); }, &winner,
        "Ex4Level3 :: ShowEndStickers :: no word shows the sound");
    co_await std::move(end);
    co_await vl::Wait(1.f);
    if (callback) callback();
}

void Ex4Level3::SwitchInteraction(bool enabled) {
    for (auto& sticker : stickers)
        if (sticker && sticker->gameObject()->activeSelf()) DisableCollider(sticker->gameObject(), enabled);
    if (magGlass) DisableCollider(magGlass->gameObject(), enabled);
}
