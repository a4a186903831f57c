/*
 * Runs a memory game in which each card is either waiting as currentCard, paired, turning back or
 * free. ClickMemory moves cards between these states, and Free is the single test of whether a
 * card may be tapped. A mismatch goes to WaitWrongAnswer, which gives the cards back after a
 * pause. The game is won when the paired cards reach the number of cards dealt in, and PlayEvent
 * then serves the talk that says or displays the word.
 */
#include "exercises/ex1/Exercise1Level3.h"

#include <algorithm>

#include "exercises/ex1/Exercise1Common.h"
#include "server/TovrinAnalytics.h"
#include "interaction/ScriptHandleWordData.h"
#include "learner/WordProvider.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/TextMesh.h"
#include "services/Utilities.h"

VL_COMPONENT(Exercise1Level3)

void Exercise1Level3::Describe(vl::Describer<Exercise1Level3>& d) {
    d.base<LevelManager<GameManager>>();
    d.field("clikZones", &Exercise1Level3::clikZones);
    d.field("CurrentWord", &Exercise1Level3::CurrentWord);
    d.message("ClickMemory", &Exercise1Level3::ClickMemory);
    d.message("IntroEnd", &Exercise1Level3::IntroEnd);
}

void Exercise1Level3::InitializeLevel() {
    LevelManager<GameManager>::InitializeLevel();
    clickZonesValidate.clear();
    inPlay_.clear();
    const WordDataList& list = gameManager->listWords;
    WordDataList pool;
    // At most three words go in, each twice. Words A, B, C give A, B, C, A, B, C, while a list of
    // two gives only four entries, so two of six cards are hidden.
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < list.size() && i < 3; ++i) pool.push_back(list[i]);
    WordProvider::PrintListContent(pool);
    for (auto& card : clikZones) {
        if (!card) continue;
        WordDataPtr word = exercise1::Draw(pool);
        SetColliderEnabled(card.get(), false);
        // Fewer than three words leave the last cards out of the game.
        if (!word) {
            card->SetActive(false);
            continue;
        }
        exercise1::ShowWord(card.get(), word);
        // Only cards that received a word count here. ClickMemory measures the win against this
        // set, so hidden cards do not block it.
        inPlay_.insert(card.get());
    }
    exercise1::LogLayout("Exercise1Level3", clikZones);
    EnabledInteraction(true);
    EnabledCharacterInteraction(true);
    TovrinAnalytics::Shared().SendMetric(2, 1);
}

bool Exercise1Level3::IsPaired(vl::GameObject* card) const {
    return std::any_of(clickZonesValidate.begin(), clickZonesValidate.end(),
                       [&](const vl::Ref<vl::GameObject>& c) { return c.get() == card; });
}

bool Exercise1Level3::Free(vl::GameObject* card) const {
    return card && inPlay_.count(card) && !IsPaired(card) && card != currentCard.get() && !turningBack_.count(card);
}

void Exercise1Level3::SwitchInteraction(bool enabled) {
    // Remembered for WaitWrongAnswer, which must know a second later whether input is still
    // allowed.
    interactionOn_ = enabled;
    // Only a free face-down card may answer: the others are open or on their way back.
    for (auto& card : clikZones) SetColliderEnabled(card.get(), enabled && Free(card.get()));
}

void Exercise1Level3::Turn(vl::GameObject* card, const char* clip) {
    if (auto* anim = card->GetComponentInChildren<vl::Animation>(true)) anim->Play(clip);
}

void Exercise1Level3::ClickMemory(vl::GameObject* card) {
    // The state is tested here as well as through the colliders, so a message for a card that is
    // not free changes nothing.
    if (Won() || !Free(card)) return;
    if (vl::GameObject* front = Utilities::GetChildByName(card, "Renderer_front"))
        front->transform()->SetLocalScale(vl::Vector3(1, 1, 1));
    Turn(card, "etiquette_turn_on");
    SetColliderEnabled(card, false);
    if (auto* holder = card->GetComponentInChildren<ScriptHandleWordData>(true))
        holder->StartRoutine(holder->ReadText(), "ReadText");
    if (!currentCard) {
        currentCard = card;
        return;
    }
    vl::GameObject* waiting = currentCard.get();
    // Cleared before the pair is judged, so the next tap opens a new pair even while a mismatch is
    // still turning back.
    currentCard = nullptr;
    // Pointers are compared. The pool holds the same entry twice, so two cards of one word match
    // as long as their holders hand back the entry they were given.
    if (exercise1::WordOf(waiting) == exercise1::WordOf(card)) {
        clickZonesValidate.push_back(waiting);
        clickZonesValidate.push_back(card);
        // With six cards in play, the first two pairs bring the list to 2 and 4 and get
        // RightAnswer. The third brings it to 6 and completes the level.
        if (clickZonesValidate.size() >= inPlay_.size()) {
            MarkWon();
            EnabledInteraction(false);
            EnabledCharacterInteraction(false);
            Complete();
        } else {
            RightAnswer();
        }
    } else {
        // Both cards are entered before the routine starts, so neither is free during the wait.
        turningBack_.insert(card);
        turningBack_.insert(waiting);
        StartRoutine(WaitWrongAnswer(card, waiting));
    }
}

vl::Routine Exercise1Level3::WaitWrongAnswer(vl::GameObject* card1, vl::GameObject* card2) {
    // The cards are held by Ref because either may be destroyed during the wait. One that is gone
    // is skipped.
    vl::Ref<vl::GameObject> a(card1), b(card2);
    co_await vl::Wait(1.f);
    for (vl::GameObject* card : {a.get(), b.get()}) {
        if (!card) continue;
        Turn(card, "etiquette_turn_off");
        turningBack_.erase(card);
        // Input may have been switched off or the game won during the second, in which case the
        // colliders stay off.
        SetColliderEnabled(card, interactionOn_ && !Won());
    }
    WrongAnswer();
}

void Exercise1Level3::AnimEnd(int animId) {
    if (animId == 4) gameManager->NextLevel(nullptr);
    else if (animId == 1) IntroEnd();
}

void Exercise1Level3::IntroEnd() {
    EnabledInteraction(true);
    EnabledCharacterInteraction(true);
}

void Exercise1Level3::SkipScenario(std::string scenarioName) {
    LevelManager<GameManager>::SkipScenario(scenarioName);
    StopHost();
    IntroEnd();
}

void Exercise1Level3::PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) {
    // A null action gives an empty value, which matches neither event below and goes on to the
    // base class. The reference keeps the temporary string alive for the whole method.
    const std::string& value = p_ActionEvent ? p_ActionEvent->valueField() : std::string();
    const auto& selection = gameManager->selection;
    std::string word = selection.empty() ? exercise1::SelectedWordText() : selection.front();
    if (value == "currentWord") {
        exercise1::SayWord(*this, p_ActionEvent, word);
        return;
    }
    if (value == "displayCurrentWord") {
        // The paired cards shrink away over half a second while the word is shown in their place.
        // The action is finished at once and does not wait for the tween.
        for (auto& card : clickZonesValidate)
            if (card) vl::Tween::ScaleTo(card.get(), vl::Vector3(0, 0, 0), 0.5f).Ease(vl::Ease::InCirc);
        if (CurrentWord) {
            CurrentWord->SetActive(true);
            if (auto* mesh = CurrentWord->GetComponentInChildren<vl::TextMesh>(true)) mesh->text = word;
        }
        p_ActionEvent->isFinished = true;
        return;
    }
    LevelManager<GameManager>::PlayEvent(p_ActionEvent);
}
