/*
 * Deals the words to drop zones and judges where the glass lands by asking HoldsLetter about the
 * word on that zone. The same test picks the winner again in ShowEndStickers, so the drop and the
 * end scene cannot disagree. CheckDrop routes a right drop through RightAnswer, which checks
 * completion itself, and any other drop to WrongDrop.
 */
#include "exercises/ex2/Ex2Level3.h"

#include "exercises/ex2/Exercise2Common.h"
#include "learner/WordProvider.h"
#include "server/TovrinAnalytics.h"
#include "services/Utils.h"

VL_COMPONENT(Ex2Level3)

void Ex2Level3::Describe(vl::Describer<Ex2Level3>& d) {
    d.base<GlassLevel<Exercise2Level>>();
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
    // Shuffled before dealing, so the right word does not keep a fixed place.
    Utils::Shuffle(words);
    DealWords(words, "Ex2Level3");
    TovrinAnalytics::Shared().SendMetric(2, 1);
}

// Reads selection[0] without testing for it, so a letter must have been chosen before a zone
// carries a word. A zone without a word does not hold the letter.
bool Ex2Level3::HoldsLetter(const ScriptDropZone* sticker) const {
    const WordData* word = WordOn(sticker);
    return word && exercise2::StartsWith(*word, gameManager->selection[0]);
}

void Ex2Level3::CheckDrop(vl::GameObject* go) {
    auto* zone = go ? go->GetComponent<ScriptDropZone>() : nullptr;
    if (HoldsLetter(zone)) RightAnswer();
    else WrongDrop(go);
}

void Ex2Level3::RightAnswer() {
    Exercise2Level::RightAnswer();
    // Called after the base class has handled the answer, so the completion check sees the result
    // of this drop.
    CheckLevelCompletion();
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
