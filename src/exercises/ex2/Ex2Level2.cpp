#include "exercises/ex2/Ex2Level2.h"

#include "exercises/ex2/Balloon.h"
#include "exercises/ex2/Exercise2Common.h"
#include "learner/WordProvider.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Tween.h"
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
    std::vector<ScriptDropZone*> zones;
    if (dropZoneObject) zones = dropZoneObject->GetComponents<ScriptDropZone>();
    if (zones.size() < 2) {
        vl::Log::Error("dropZoneObject needs 2 ScriptDropZone, please add more behaviors");
        return;
    }
    dropZone = zones[0];
    wrongDropZone = zones[1];
    dropZone->tagDragAndDrop = intruderId;
    wrongDropZone->tagDragAndDrop = wrongIntruderId;
    Utils::Shuffle(words);
    if (words.size() < stickers.size())
        vl::Log::Error("Ex2Level2 :: InitializeLevel :: " + std::to_string(words.size()) + " words for " +
                       std::to_string(stickers.size()) + " stickers");
    std::vector<vl::Ref<ScriptDragAndDrop>> filled;
    int intruders = 0;
    for (size_t i = 0; i < stickers.size(); ++i) {
        ScriptDragAndDrop* sticker = stickers[i].get();
        if (!sticker) continue;
        if (i >= words.size()) {
            sticker->gameObject()->SetActive(false);
            continue;
        }
        bool holdsLetter = exercise2::StartsWith(*words[i], letter);
        intruders += holdsLetter ? 0 : 1;
        sticker->tagDragAndDrop = holdsLetter ? wrongIntruderId : intruderId;
        SetWordData(sticker->gameObject(), words[i], true);
        if (auto* fly = sticker->GetComponent<Fly>()) vl::Object::Destroy(fly);
        filled.push_back(stickers[i]);
    }
    stickers = std::move(filled);
    // A set short of intruders is still won once they are all shredded.
    if (intruders < wordToFind) {
        vl::Log::Error("Ex2Level2 :: InitializeLevel :: only " + std::to_string(intruders) + " words to shred");
        wordToFind = std::max(intruders, 1);
    }
    if (mShredder)
        if (auto* shredder = mShredder->GetComponent<Shredder>()) {
            shredder->activateSticker.Add(this, &Ex2Level2::ActivateStickers);
            subscribed_ = shredder;
        }
    TovrinAnalytics::Shared().SendMetric(2, 1);
}

void Ex2Level2::OnDestroy() {
    if (subscribed_) subscribed_->activateSticker.RemoveAll(this);
    Exercise2Level::OnDestroy();
}

void Ex2Level2::WrongAnswer() {
    vl::Log::Info("Wrong Answer");
    if (wrongDropZone) {
        if (vl::GameObject* refused = wrongDropZone->GetObjectLinked()) {
            if (auto* drag = refused->GetComponent<ScriptDragAndDrop>()) drag->Unlink(true, false);
        } else {
            vl::Log::Error("Ex2Level2 :: WrongAnswer :: the refusing zone holds nothing");
        }
        wrongDropZone->UnlinkObject();
    }
    Exercise2Level::WrongAnswer();
}

bool Ex2Level2::CheckLevelCompletion() {
    if (Won()) return true;
    vl::GameObject* shredded = dropZone ? dropZone->GetObjectLinked() : nullptr;
    if (shredded) RemoveSticker(shredded);
    else vl::Log::Error("Ex2Level2 :: CheckLevelCompletion :: the shredder's zone holds nothing");
    if (!Exercise2Level::CheckLevelCompletion()) return false;
    StartRoutine(ShowEndStickers([this] { Complete(); }), "ShowEndStickers");
    return true;
}

void Ex2Level2::RemoveSticker(vl::GameObject* go) {
    if (!go) return;
    std::erase_if(stickers, [go](const vl::Ref<ScriptDragAndDrop>& s) { return !s || s->gameObject() == go; });
    StartRoutine(DestroySticker(go), "DestroySticker");
}

vl::Routine Ex2Level2::DestroySticker(vl::GameObject* sticker) {
    vl::Ref<vl::GameObject> target(sticker);
    auto* anim = sticker->GetComponentInChildren<vl::Animation>(true);
    if (anim && !shredAnimName.empty() && anim->Play(shredAnimName))
        if (vl::AnimationState* s = anim->GetState(shredAnimName); s && s->length() > 0) co_await vl::Wait(s->length());
    if (target) vl::Object::DestroyImmediate(target.get());
    if (dropZone) dropZone->UnlinkObject();
}

void Ex2Level2::ActivateStickers(bool active) {
    if (Won()) return;
    for (auto& sticker : stickers)
        if (sticker) sticker->draggable = active;
}

vl::Routine Ex2Level2::ShowEndStickers(std::function<void()> callback) {
    if (showEndAnimationAfter > 0) co_await vl::Wait(showEndAnimationAfter);
    if (endZone.size() < stickers.size())
        vl::Log::Error("Ex2Level2 :: ShowEndStickers :: " + std::to_string(endZone.size()) + " end points for " +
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
    std::vector<vl::Ref<ScriptDragAndDrop>> kept = stickers;
    for (auto& sticker : kept) {
        if (!sticker) continue;
        exercise2::ShowWithGreenInitial(sticker->gameObject(), readAnimName);
        co_await ReadWord(sticker->GetComponentInChildren<ScriptHandleWordData>(true));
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
