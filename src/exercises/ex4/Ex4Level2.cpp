/*
 * Sets up a level where stickers holding the chosen sound go into places beside an example word,
 * and plays its closing sequence. InitializeLevel takes one word as the example, deals the rest to
 * the stickers and gives those that list the sound the same tag as the places. When the base check
 * succeeds the level completes; a "WordBoundAndPlay" action then starts BoundAndPlayWord, which
 * lines the words up, reads them in turn and marks the action finished.
 */
#include "exercises/ex4/Ex4Level2.h"

#include "exercises/framework/GlassLevel.h"
#include "learner/WordProvider.h"
#include "platform/anim/Tween.h"
#include "platform/core/Transform.h"
#include "server/TovrinAnalytics.h"
#include "services/Utils.h"

VL_COMPONENT(Ex4Level2)

void Ex4Level2::Describe(vl::Describer<Ex4Level2>& d) {
    d.base<Exercise4Level>();
    d.field("stickers", &Ex4Level2::stickers);
    d.field("dropZones", &Ex4Level2::dropZones);
    d.field("endZone", &Ex4Level2::endZone);
    d.field("soundDoor", &Ex4Level2::soundDoor);
    d.field("ring", &Ex4Level2::ring);
    d.field("example", &Ex4Level2::example);
    d.field("showEndAnimationAfter", &Ex4Level2::showEndAnimationAfter);
    d.field("endStickersSpeed", &Ex4Level2::endStickersSpeed);
    d.field("timeBetweenReadText", &Ex4Level2::timeBetweenReadText);
    d.field("readAnimName", &Ex4Level2::readAnimName);
    d.field("tagDrop", &Ex4Level2::tagDrop);
}

WordDataPtr Ex4Level2::ExtractExampleWord(WordDataList& words, const std::string&) {
    if (words.empty()) {
        vl::Log::Error("Ex4Level2 :: ExtractExampleWord :: no word");
        return nullptr;
    }
    WordDataPtr first = words.front();
    // Removed from the caller's list so that the example is not dealt to a sticker as well.
    words.erase(words.begin());
    return first;
}

void Ex4Level2::InitializeLevel() {
    Exercise4Level::InitializeLevel();
    const std::string sound = ChosenSound("Ex4Level2 :: InitializeLevel");
    if (sound.empty()) return;
    if (soundDoor) SetWordData(soundDoor.get(), std::make_shared<WordData>(sound, std::nullopt), true);
    WordDataList& words = gameManager->listWords;
    words = WordProvider::Shared()->GetWordsExercise4(sound, levelInfo ? levelInfo->number : 2);
    // Taken before the shuffle, so the example is the first word the provider returned. With no
    // word at all, the example is hidden.
    if (WordDataPtr shown = ExtractExampleWord(words, sound)) SetWordData(example.get(), shown, true);
    else if (example) example->SetActive(false);
    Utils::Shuffle(words);
    int withSound = 0;
    GlassLevelTools::DealWords<ScriptDragAndDrop>(stickers, words, "Ex4Level2",
                                                  [&](ScriptDragAndDrop* sticker, const WordDataPtr& word) {
                                                      // Matching stickers get tagDrop, the tag of the
                                                      // places, and the others 0. The count feeds the goal
                                                      // check below.
                                                      bool holds = exercise4::ListsSound(*word, sound);
                                                      withSound += holds ? 1 : 0;
                                                      sticker->tagDragAndDrop = holds ? tagDrop : 0;
                                                  });
    for (auto& place : dropZones)
        if (place) place->tagDragAndDrop = tagDrop;
    // A set short of words with the sound is still won once they are all placed.
    int room = std::min(withSound, static_cast<int>(dropZones.size()));
    // Lowers the goal to what can be reached: with 2 matching words, 4 places and a goal of 3,
    // room is 2 and the goal becomes 2. It does not go below 1, even when nothing can be placed.
    if (room < wordToFind) {
        vl::Log::Error("Ex4Level2 :: InitializeLevel :: only " + std::to_string(room) + " words can be placed");
        wordToFind = std::max(room, 1);
    }
    TovrinAnalytics::Shared().SendMetric(2, 1);
}

bool Ex4Level2::CheckLevelCompletion() {
    // Keeps Complete from being called again once the level is won.
    if (Won()) return false;
    if (Exercise4Level::CheckLevelCompletion()) Complete();
    return false;
}

void Ex4Level2::PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) {
    if (p_ActionEvent && p_ActionEvent->valueField() == "WordBoundAndPlay") {
        StartRoutine(BoundAndPlayWord(p_ActionEvent), "BoundAndPlayWord");
        return;
    }
    Exercise4Level::PlayEvent(p_ActionEvent);
}

namespace {
// Moves in x and y only; the object keeps its own z and so its depth.
void GlideTo(vl::GameObject* go, vl::GameObject* to, float seconds) {
    if (!go || !to) return;
    vl::Vector3 end = to->transform()->position();
    vl::Vector3 from = go->transform()->position();
    vl::Tween::MoveTo(go, vl::Vector3(end.x, end.y, from.z), seconds).Ease(vl::Ease::InOutCubic);
}
}  // namespace

vl::Routine Ex4Level2::BoundAndPlayWord(std::shared_ptr<ActionData> action) {
    if (showEndAnimationAfter > 0) co_await vl::Wait(showEndAnimationAfter);
    const std::string sound = ChosenSound("Ex4Level2 :: BoundAndPlayWord");
    std::vector<vl::Ref<ScriptDragAndDrop>> found;
    // Chosen by tag and not by whether the sticker was placed, so a matching word left over joins
    // the line too.
    for (auto& sticker : stickers)
        if (sticker && sticker->gameObject()->activeSelf() && sticker->tagDragAndDrop == tagDrop) found.push_back(sticker);
    if (endZone.size() < found.size() + 1)
        vl::Log::Error("Ex4Level2 :: BoundAndPlayWord :: " + std::to_string(endZone.size()) + " end points for " +
                       std::to_string(found.size() + 1) + " words");
    // The first end point belongs to the example, so sticker k goes to endZone[k + 1], and three
    // found words need four points. A word without a point stays where it is but is still read.
    if (!endZone.empty()) GlideTo(example.get(), endZone[0].get(), endStickersSpeed);
    for (auto& sticker : stickers) {
        if (!sticker) continue;
        DisableClick(sticker.get());
        if (sticker->tagDragAndDrop != tagDrop) sticker->gameObject()->SetActive(false);
    }
    for (size_t k = 0; k < found.size(); ++k)
        if (k + 1 < endZone.size()) GlideTo(found[k]->gameObject(), endZone[k + 1].get(), endStickersSpeed);
    // Lasts as long as the glides, so reading starts with the words in place.
    if (endStickersSpeed > 0) co_await vl::Wait(endStickersSpeed);
    // The example is inactive when InitializeLevel found no word for it; reading then starts with
    // the stickers.
    if (example && example->activeSelf()) {
        exercise4::ShowWithGreenSound(example.get(), sound, true, readAnimName);
        co_await ReadWord(example->GetComponentInChildren<ScriptHandleWordData>(true));
        if (timeBetweenReadText > 0) co_await vl::Wait(timeBetweenReadText);
    }
    for (auto& sticker : found) {
        // Several waits have passed since the list was built, so each sticker is tested again
        // before use.
        if (!sticker) continue;
        exercise4::ShowWithGreenSound(sticker->gameObject(), sound, false, readAnimName);
        co_await ReadWord(sticker->GetComponentInChildren<ScriptHandleWordData>(true));
        if (timeBetweenReadText > 0) co_await vl::Wait(timeBetweenReadText);
    }
    // Set after the last reading, so the action stays unfinished while words are still moving or
    // being read.
    if (action) action->isFinished = true;
}

void Ex4Level2::SwitchInteraction(bool enabled) {
    for (auto& sticker : stickers)
        if (sticker && sticker->gameObject()->activeSelf()) DisableCollider(sticker->gameObject(), enabled);
    DisableCollider(ring.get(), enabled);
    DisableCollider(example.get(), enabled);
}
