#include "exercises/ex3/Exercise3Level2.h"

#include <algorithm>

#include "interaction/ScriptHandleWordData.h"
#include "learner/WordProvider.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Tween.h"
#include "platform/core/Transform.h"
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
    words = WordProvider::Shared()->GetWordsExercise3(vowel, levelInfo ? levelInfo->number : 2);
    std::vector<ScriptDropZone*> zones;
    if (dropZoneObject) zones = dropZoneObject->GetComponents<ScriptDropZone>();
    if (zones.size() < 2) {
        // The shredder cannot tell its two answers apart: nothing is laid out.
        vl::Log::Error("dropZoneObject needs 2 ScriptDropZone, please add more behaviors");
        for (auto& sticker : stickers)
            if (sticker) sticker->gameObject()->SetActive(false);
        stickers.clear();
        return;
    }
    dropZone = zones[0];
    wrongDropZone = zones[1];
    dropZone->tagDragAndDrop = intruderId;
    wrongDropZone->tagDragAndDrop = wrongIntruderId;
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
        bool holdsVowel = word && word->Text().find(vowel) != std::string::npos;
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
    stickers = std::move(filled);
    // A set short of intruders is still won once they are all shredded.
    if (intruders < wordToFind) {
        vl::Log::Error("Exercise3Level2 :: Intro :: only " + std::to_string(intruders) + " words to shred");
        wordToFind = std::max(intruders, 1);
    }
    if (mShredder)
        if (auto* shredder = mShredder->GetComponent<Shredder>()) {
            shredder->activateSticker.Add(this, &Exercise3Level2::ActivateStickers);
            subscribed_ = shredder;
        }
    TovrinAnalytics::Shared().SendMetric(2, 1);
    LevelManager<Exercise3Manager>::Intro();
}

void Exercise3Level2::OnDestroy() {
    if (subscribed_) subscribed_->activateSticker.RemoveAll(this);
    Exercise3Level::OnDestroy();
}

bool Exercise3Level2::CheckLevelCompletion() {
    if (Won()) return true;
    vl::GameObject* shredded = dropZone ? dropZone->GetObjectLinked() : nullptr;
    if (shredded) RemoveSticker(shredded);
    else vl::Log::Error("Exercise3Level2 :: CheckLevelCompletion :: the shredder's zone holds nothing");
    ++wordFound;
    RightAnswer();
    if (wordFound < wordToFind) return false;
    MarkWon();
    EnabledInteraction(false);
    EnabledCharacterInteraction(false);
    StartRoutine(ShowEndStickers([this] { Complete(); }), "ShowEndStickers");
    return true;
}

void Exercise3Level2::WrongAnswer() {
    vl::Log::Info("Wrong Answer");
    if (wrongDropZone) {
        if (vl::GameObject* refused = wrongDropZone->GetObjectLinked()) {
            if (auto* drag = refused->GetComponent<ScriptDragAndDrop>()) drag->Unlink(true, false);
        } else {
            vl::Log::Error("Exercise3Level2 :: WrongAnswer :: the refusing zone holds nothing");
        }
        wrongDropZone->UnlinkObject();
    }
    Exercise3Level::WrongAnswer();
}

void Exercise3Level2::RemoveSticker(vl::GameObject* go) {
    if (!go) return;
    std::erase_if(stickers, [go](const vl::Ref<ScriptDragAndDrop>& s) { return !s || s->gameObject() == go; });
    StartRoutine(DestroySticker(go), "DestroySticker");
}

vl::Routine Exercise3Level2::DestroySticker(vl::GameObject* sticker) {
    vl::Ref<vl::GameObject> target(sticker);
    auto* anim = sticker->GetComponentInChildren<vl::Animation>(true);
    if (anim && !shredAnimName.empty() && anim->Play(shredAnimName))
        if (vl::AnimationState* s = anim->GetState(shredAnimName); s && s->length() > 0) co_await vl::Wait(s->length());
    if (target) vl::Object::DestroyImmediate(target.get());
    if (dropZone) dropZone->UnlinkObject();
}

void Exercise3Level2::ActivateStickers(bool active) {
    if (Won() || wordFound >= wordToFind) return;
    for (auto& sticker : stickers)
        if (sticker) sticker->draggable = active;
}

vl::Routine Exercise3Level2::ShowEndStickers(std::function<void()> callback) {
    if (showEndAnimationAfter > 0) co_await vl::Wait(showEndAnimationAfter);
    if (endZone.size() < stickers.size())
        vl::Log::Error("Exercise3Level2 :: ShowEndStickers :: " + std::to_string(endZone.size()) + " end points for " +
                       std::to_string(stickers.size()) + " words");
    for (size_t i = 0; i < stickers.size(); ++i) {
        if (!stickers[i]) continue;
        DisableClick(stickers[i].get());
        if (i >= endZone.size() || !endZone[i]) continue;
        vl::Vector3 to = endZone[i]->transform()->position();
        vl::Vector3 from = stickers[i]->transform()->position();
        vl::Tween::MoveTo(stickers[i]->gameObject(), vl::Vector3(to.x, to.y, from.z), endStickersSpeed).Ease(vl::Ease::InOutCubic);
    }
    if (endStickersSpeed > 0) co_await vl::Wait(endStickersSpeed);
    const std::string vowel = Vowel();
    std::vector<vl::Ref<ScriptDragAndDrop>> kept = stickers;
    for (auto& sticker : kept) {
        if (!sticker) continue;
        auto* holder = sticker->GetComponentInChildren<ScriptHandleWordData>(true);
        if (auto* mesh = sticker->GetComponentInChildren<vl::TextMesh>(true); mesh && holder && holder->wordData)
            mesh->text = VelloramUtils::HighlightSubText(holder->wordData->Text(), vowel, false);
        if (auto* anim = sticker->GetComponentInChildren<vl::Animation>(true); anim && !ReadAnimName.empty()) anim->Play(ReadAnimName);
        co_await ReadWord(sticker.get());
        co_await vl::Wait(0.5f);
    }
    if (callback) callback();
}

vl::Routine Exercise3Level2::ReadWord(ScriptDragAndDrop* sticker) {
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
