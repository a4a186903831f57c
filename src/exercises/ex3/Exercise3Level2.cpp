/*
 * Deals random words onto the stickers, lets the child feed the ones without the vowel to the
 * shredder, then reads out what is left. Intro tags each sticker by its word and hooks
 * ActivateStickers to the shredder. CheckLevelCompletion then counts the good drops, while
 * WrongAnswer sends a refused sticker back. The last find marks the level won and starts
 * ShowEndStickers, whose callback completes the level. The stickers list is shared by all these
 * steps, so Intro must have trimmed it before any of them runs.
 */
#include "exercises/ex3/Exercise3Level2.h"

#include "interaction/ScriptHandleWordData.h"
#include "learner/WordProvider.h"
#include "platform/anim/Animation.h"
#include "platform/render/TextMesh.h"
#include "server/TovrinAnalytics.h"
#include "services/VelloramUtils.h"
#include "platform/core/Random.h"

VL_COMPONENT(Exercise3Level2)

void Exercise3Level2::Describe(vl::Describer<Exercise3Level2>& d) {
    d.base<Exercise3Level>();
    d.field("wordToFind", &Exercise3Level2::wordToFind);
    d.field("stickers", &Exercise3Level2::stickers);
    d.field("dropZoneObject", &Exercise3Level2::dropZoneObject);
    d.field("ReadAnimName", &Exercise3Level2::ReadAnimName);
    d.field("shredAnimName", &Exercise3Level2::shredAnimName);
    d.field("mShredder", &Exercise3Level2::mShredder);
    d.field("endZone", &Exercise3Level2::endZone);
    d.field("showEndAnimationAfter", &Exercise3Level2::showEndAnimationAfter);
    d.field("endStickersSpeed", &Exercise3Level2::endStickersSpeed);
    d.field("intruderId", &Exercise3Level2::intruderId);
    d.field("wrongIntruderId", &Exercise3Level2::wrongIntruderId);
    d.message("CheckLevelCompletion", &Exercise3Level2::CheckLevelCompletion);
}

void Exercise3Level2::Intro() {
    if (Inert()) return;
    EnabledInteraction(true);
    EnabledCharacterInteraction(true);
    PlaceAlongTheRow(1.1f);
    const std::string vowel = Vowel();
    if (vowel.empty()) {
        vl::Log::Error("Exercise3Level2 :: Intro :: no vowel chosen");
        return;
    }
    WordDataList& words = gameManager->listWords;
    // A reference, so this assignment replaces the word list held by the manager itself.
    words = WordProvider::Shared()->GetWordsExercise3(vowel, levelInfo ? levelInfo->number : 2);
    if (!ShredderLevelTools::TakeZones(dropZoneObject, intruderId, wrongIntruderId, dropZone, wrongDropZone)) {
        // The shredder cannot tell its two answers apart: nothing is laid out.
        for (auto& sticker : stickers)
            if (sticker) sticker->gameObject()->SetActive(false);
        stickers.clear();
        return;
    }
    // Drawn from a copy: erasing a dealt entry keeps it from being dealt twice, while the
    // manager's list stays whole.
    WordDataList pool = words;
    std::vector<vl::Ref<ScriptDragAndDrop>> filled;
    int intruders = 0;
    for (auto& sticker : stickers) {
        if (!sticker) continue;
        if (pool.empty()) {
            sticker->gameObject()->SetActive(false);
            continue;
        }
        size_t at = static_cast<size_t>(vl::Random::Int(0, static_cast<int>(pool.size()) - 1));
        WordDataPtr word = pool[at];
        // An exact match on the word's text. A null word holds nothing and so counts as an
        // intruder.
        bool holdsVowel = word && word->Text().find(vowel) != std::string::npos;
        // The tag decides which of the two zones suits the sticker. With the vowel "a" and the
        // default ids, "chat" gets 2 and is refused, "lune" gets 1 and is shredded.
        sticker->tagDragAndDrop = holdsVowel ? wrongIntruderId : intruderId;
        intruders += holdsVowel ? 0 : 1;
        Verbose("Getting " + std::to_string(at) + " in " + std::to_string(pool.size()) + ", tag " +
                std::to_string(sticker->tagDragAndDrop));
        SetWordData(sticker->gameObject(), word, true);
        pool.erase(pool.begin() + static_cast<long>(at));
        filled.push_back(sticker);
    }
    if (filled.size() < stickers.size())
        vl::Log::Error("Exercise3Level2 :: Intro :: " + std::to_string(words.size()) + " words for " +
                       std::to_string(stickers.size()) + " stickers");
    // From here on the list holds just the stickers that got a word. The size comparison above
    // needs the original count, so it has to come first.
    stickers = std::move(filled);
    // The draw is random, so the number of intruders is known only now and is handed over together
    // with the target.
    ShredderLevelTools::FitToIntruders(intruders, wordToFind, "Exercise3Level2 :: Intro");
    ShredderLevelTools::Listen(mShredder, this, &Exercise3Level2::ActivateStickers, subscribed_);
    TovrinAnalytics::Shared().SendMetric(2, 1);
    // Named explicitly, so an Intro defined in Exercise3Level would be passed over.
    LevelManager<Exercise3Manager>::Intro();
}

void Exercise3Level2::OnDestroy() {
    // The shredder's event was given this object as its listener, so the link is cut before the
    // level goes. It is null when Intro returned early.
    if (subscribed_) subscribed_->activateSticker.RemoveAll(this);
    Exercise3Level::OnDestroy();
}

// True once the level is won. With wordToFind at 2, the first good drop brings wordFound to 1 and
// returns false, the second reaches 2, starts the ending and returns true. Later calls stop at the
// first test and count nothing.
bool Exercise3Level2::CheckLevelCompletion() {
    if (Won()) return true;
    vl::GameObject* shredded = dropZone ? dropZone->GetObjectLinked() : nullptr;
    if (shredded) RemoveSticker(shredded);
    else vl::Log::Error("Exercise3Level2 :: CheckLevelCompletion :: the shredder's zone holds nothing");
    ++wordFound;
    RightAnswer();
    if (wordFound < wordToFind) return false;
    // Marked before the routine starts, so that a repeated completion check or a shredder event
    // during the line-up already sees the win.
    MarkWon();
    EnabledInteraction(false);
    EnabledCharacterInteraction(false);
    StartRoutine(ShowEndStickers([this] { Complete(); }), "ShowEndStickers");
    return true;
}

void Exercise3Level2::WrongAnswer() {
    vl::Log::Info("Wrong Answer");
    ShredderLevelTools::SendBackRefused(wrongDropZone, "Exercise3Level2");
    Exercise3Level::WrongAnswer();
}

void Exercise3Level2::RemoveSticker(vl::GameObject* go) {
    ShredderLevelTools::Shred(this, stickers, go, shredAnimName, dropZone);
}

void Exercise3Level2::ActivateStickers(bool active) {
    // The count is tested as well because RightAnswer runs after the last find is counted but
    // before MarkWon.
    if (Won() || wordFound >= wordToFind) return;
    ShredderLevelTools::SetDraggable(stickers, active);
}

vl::Routine Exercise3Level2::ShowEndStickers(std::function<void()> callback) {
    // Named first: GCC mishandles temporaries inside a co_await expression.
    vl::Routine lineUp = ShredderLevelTools::LineUp(stickers, endZone, showEndAnimationAfter, endStickersSpeed, "Exercise3Level2");
    co_await std::move(lineUp);
    const std::string vowel = Vowel();
    // Iterates over a copy, since the loop suspends at each word and a change to stickers
    // meanwhile would break the iteration.
    std::vector<vl::Ref<ScriptDragAndDrop>> kept = stickers;
    for (auto& sticker : kept) {
        if (!sticker) continue;
        auto* holder = sticker->GetComponentInChildren<ScriptHandleWordData>(true);
        if (auto* mesh = sticker->GetComponentInChildren<vl::TextMesh>(true); mesh && holder && holder->wordData)
            mesh->text = VelloramUtils::HighlightSubText(holder->wordData->Text(), vowel, false);
        if (auto* anim = sticker->GetComponentInChildren<vl::Animation>(true); anim && !ReadAnimName.empty()) anim->Play(ReadAnimName);
        // Awaited one by one so that the words do not overlap. The pause follows the last word
        // too, before the callback.
        co_await ReadWord(sticker.get());
        co_await vl::Wait(0.5f);
    }
    if (callback) callback();
}

vl::Routine Exercise3Level2::ReadWord(ScriptDragAndDrop* sticker) {
    // A null sticker is passed on as a null word holder.
    co_await Exercise3Level::ReadWord(sticker ? sticker->GetComponentInChildren<ScriptHandleWordData>(true) : nullptr,
                                      "Exercise3Level2");
}

void Exercise3Level2::SwitchInteraction(bool enabled) {
    for (auto& sticker : stickers) {
        if (!sticker) continue;
        sticker->draggable = enabled;
        if (auto* click = sticker->GetComponentInChildren<ScriptClickableElement>(true)) click->isClickable = enabled;
    }
}
