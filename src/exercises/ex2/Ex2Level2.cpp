/*
 * Sorts word stickers between two drop zones by the id each sticker carries: intruderId for words
 * to shred, wrongIntruderId for words that start with the letter. InitializeLevel deals the words,
 * counts the intruders and subscribes to the shredder, a link that OnDestroy has to undo. Each
 * right drop passes through CheckLevelCompletion, which removes the sticker and, when the base
 * class reports the count reached, starts ShowEndStickers. The level completes only after that
 * routine has lined up and read the words still in stickers.
 */
#include "exercises/ex2/Ex2Level2.h"

#include "exercises/ex2/Balloon.h"
#include "exercises/ex2/Exercise2Common.h"
#include "exercises/framework/GlassLevel.h"
#include "learner/WordProvider.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "server/TovrinAnalytics.h"
#include "services/Utils.h"

VL_COMPONENT(Ex2Level2)

void Ex2Level2::Describe(vl::Describer<Ex2Level2>& d) {
    d.base<Exercise2Level>();
    d.field("stickers", &Ex2Level2::stickers);
    d.field("dropZoneObject", &Ex2Level2::dropZoneObject);
    d.field("shredAnimName", &Ex2Level2::shredAnimName);
    d.field("readAnimName", &Ex2Level2::readAnimName);
    d.field("endZone", &Ex2Level2::endZone);
    d.field("showEndAnimationAfter", &Ex2Level2::showEndAnimationAfter);
    d.field("endStickersSpeed", &Ex2Level2::endStickersSpeed);
    d.field("timeBetweenReadText", &Ex2Level2::timeBetweenReadText);
    d.field("intruderId", &Ex2Level2::intruderId);
    d.field("wrongIntruderId", &Ex2Level2::wrongIntruderId);
    d.field("mShredder", &Ex2Level2::mShredder);
    d.field("mBoing", &Ex2Level2::mBoing);
}

void Ex2Level2::InitializeLevel() {
    Exercise2Level::InitializeLevel();
    if (!gameManager) return;
    if (gameManager->selection.empty()) {
        vl::Log::Error("Ex2Level2 :: InitializeLevel :: no letter chosen");
        return;
    }
    const std::string letter = gameManager->selection[0];
    WordDataList& words = gameManager->listWords;
    words = WordProvider::Shared()->GetWordsExercise2(letter, levelInfo ? levelInfo->number : 2);
    // Both zones must be found before any word is dealt; otherwise the level stops here with no
    // sticker tagged and no subscription made.
    if (!ShredderLevelTools::TakeZones(dropZoneObject, intruderId, wrongIntruderId, dropZone, wrongDropZone)) return;
    Utils::Shuffle(words);
    // Collects just the stickers that received a word, so that the later steps over stickers never
    // meet an unfilled one.
    std::vector<vl::Ref<ScriptDragAndDrop>> filled;
    int intruders = 0;
    GlassLevelTools::DealWords<ScriptDragAndDrop>(stickers, words, "Ex2Level2", [&](ScriptDragAndDrop* sticker, const WordDataPtr& word) {
        // The comparison uses the whole initial: for the letter "c", a word whose start is "ch"
        // counts as an intruder.
        bool holdsLetter = exercise2::StartsWith(*word, letter);
        intruders += holdsLetter ? 0 : 1;
        // The tag names the zone that accepts the sticker, so a word with the letter fits the zone
        // of wrongIntruderId.
        sticker->tagDragAndDrop = holdsLetter ? wrongIntruderId : intruderId;
        if (auto* fly = sticker->GetComponent<Fly>()) vl::Object::Destroy(fly);
        filled.push_back(sticker);
    });
    stickers = std::move(filled);
    // Must follow the dealing, since intruders is counted inside the callback: 6 dealt words of
    // which 2 hold the letter give 4.
    ShredderLevelTools::FitToIntruders(intruders, wordToFind, "Ex2Level2 :: InitializeLevel");
    ShredderLevelTools::Listen(mShredder, this, &Ex2Level2::ActivateStickers, subscribed_);
    TovrinAnalytics::Shared().SendMetric(2, 1);
}

void Ex2Level2::OnDestroy() {
    // Takes this level's handler off the shredder before the level goes away, so that the event
    // does not call a destroyed object.
    if (subscribed_) subscribed_->activateSticker.RemoveAll(this);
    Exercise2Level::OnDestroy();
}

void Ex2Level2::WrongAnswer() {
    vl::Log::Info("Wrong Answer");
    // The refused sticker is sent back before the base class handles the wrong answer.
    ShredderLevelTools::SendBackRefused(wrongDropZone, "Ex2Level2");
    Exercise2Level::WrongAnswer();
}

bool Ex2Level2::CheckLevelCompletion() {
    if (Won()) return true;
    // The shredded sticker is known only through the zone's link, so it has to be read before
    // RemoveSticker, which is also given that zone.
    vl::GameObject* shredded = dropZone ? dropZone->GetObjectLinked() : nullptr;
    if (shredded) RemoveSticker(shredded);
    else vl::Log::Error("Ex2Level2 :: CheckLevelCompletion :: the shredder's zone holds nothing");
    if (!Exercise2Level::CheckLevelCompletion()) return false;
    // Complete is passed as the callback, so the level ends after the last word is read and not at
    // the last drop.
    StartRoutine(ShowEndStickers([this] { Complete(); }), "ShowEndStickers");
    return true;
}

void Ex2Level2::RemoveSticker(vl::GameObject* go) {
    ShredderLevelTools::Shred(this, stickers, go, shredAnimName, dropZone);
}

void Ex2Level2::ActivateStickers(bool active) {
    if (Won()) return;
    ShredderLevelTools::SetDraggable(stickers, active);
}

vl::Routine Ex2Level2::ShowEndStickers(std::function<void()> callback) {
    // Named first: GCC mishandles temporaries inside a co_await expression.
    vl::Routine lineUp = ShredderLevelTools::LineUp(stickers, endZone, showEndAnimationAfter, endStickersSpeed, "Ex2Level2");
    co_await std::move(lineUp);
    // A copy, because the loop is suspended at each reading and a change to stickers meanwhile
    // would invalidate its iterators.
    std::vector<vl::Ref<ScriptDragAndDrop>> kept = stickers;
    for (auto& sticker : kept) {
        if (!sticker) continue;
        exercise2::ShowWithGreenInitial(sticker->gameObject(), readAnimName);
        co_await ReadWord(sticker->GetComponentInChildren<ScriptHandleWordData>(true));
        // The pause also follows the last word, so Complete comes that much after the reading
        // ends.
        if (timeBetweenReadText > 0) co_await vl::Wait(timeBetweenReadText);
    }
    if (callback) callback();
}

void Ex2Level2::AnimEnd(int animId) {
    Exercise2Level::AnimEnd(animId);
    if (animId == 4) {
        vl::Log::Info("FINISHED");
        if (mBoing) vl::AudioSource::PlayClipAtPoint(mBoing, transform()->position());
    }
}

void Ex2Level2::SwitchInteraction(bool enabled) {
    for (auto& sticker : stickers)
        if (sticker) DisableCollider(sticker->gameObject(), enabled);
}
