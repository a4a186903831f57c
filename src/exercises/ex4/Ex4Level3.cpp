/*
 * Deals shuffled words for the chosen sound onto stickers and judges what is dropped on them.
 * CheckDrop uses ShowsSound to send a drop either to the level check or to WrongDrop, and
 * ShowEndStickers applies the same test to find the winner for the closing animation.
 */
#include "exercises/ex4/Ex4Level3.h"

#include "learner/WordProvider.h"
#include "server/TovrinAnalytics.h"
#include "services/Utils.h"

VL_COMPONENT(Ex4Level3)

void Ex4Level3::Describe(vl::Describer<Ex4Level3>& d) {
    d.base<GlassLevel<Exercise4Level>>();
    d.message("CheckDrop", &Ex4Level3::CheckDrop);
}

void Ex4Level3::InitializeLevel() {
    Exercise4Level::InitializeLevel();
    const std::string sound = ChosenSound("Ex4Level3 :: InitializeLevel");
    if (sound.empty()) return;
    WordDataList& words = gameManager->listWords;
    words = WordProvider::Shared()->GetWordsExercise4(sound, levelInfo ? levelInfo->number : 3);
    Utils::Shuffle(words);
    DealWords(words, "Ex4Level3");
    TovrinAnalytics::Shared().SendMetric(2, 1);
}

bool Ex4Level3::ShowsSound(const ScriptDropZone* sticker) const {
    const WordData* word = WordOn(sticker);
    // A sticker without a word does not show the sound. selection[0] is read without a check, so a
    // sound must have been chosen before.
    return word && exercise4::ShowsSound(*word, gameManager->selection[0]);
}

void Ex4Level3::CheckDrop(vl::GameObject* go) {
    auto* zone = go ? go->GetComponent<ScriptDropZone>() : nullptr;
    if (ShowsSound(zone)) CheckLevelCompletion();
    else WrongDrop(go);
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
    // Runs a second after the winner's sequence has ended; an empty callback is allowed.
    if (callback) callback();
}
