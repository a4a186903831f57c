/*
 * Runs a listening round in which the radio carries the first word of the list and the child taps
 * one of the word zones. CheckAnswer compares the tapped text with the game manager's selection,
 * so that selection must be filled before the level is played. A right tap starts PlayEndExercise,
 * which waits for the reading, sends the radio away and starts the cheer. AnimEnd links the stages
 * by animation id: the cheer leads to RightAnswer, and id 2 to Complete.
 */
#include "exercises/ex1/Exercise1Level2.h"

#include <algorithm>

#include "exercises/ex1/Exercise1Common.h"
#include "server/TovrinAnalytics.h"
#include "interaction/ScriptAnimCharacter.h"
#include "interaction/ScriptClickableElement.h"
#include "interaction/ScriptHandleWordData.h"
#include "platform/core/Log.h"

VL_COMPONENT(Exercise1Level2)

void Exercise1Level2::Describe(vl::Describer<Exercise1Level2>& d) {
    d.base<LevelManager<GameManager>>();
    d.field("clikZones", &Exercise1Level2::clikZones);
    d.field("radio", &Exercise1Level2::radio);
    d.field("particlesPrefab", &Exercise1Level2::particlesPrefab);
    d.message("CheckAnswer", &Exercise1Level2::CheckAnswer);
    d.message("IntroEnd", &Exercise1Level2::IntroEnd);
}

void Exercise1Level2::InitializeLevel() {
    LevelManager<GameManager>::InitializeLevel();
    const WordDataList& list = gameManager->listWords;
    if (list.empty()) {
        vl::Log::Error("Exercise1Level2 :: InitializeLevel :: no word to play with");
        return;
    }
    // Drawing from a copy keeps the shared list intact, and list.front() is still needed below for
    // the radio.
    WordDataList pool = list;
    for (auto& zone : clikZones) {
        if (!zone) continue;
        WordDataPtr word = exercise1::Draw(pool);
        if (!word) {
            zone->SetActive(false);
            continue;
        }
        exercise1::ShowWord(zone.get(), word);
    }
    exercise1::LogLayout("Exercise1Level2", clikZones);
    if (radio) {
        if (auto* voice = radio->GetComponentInChildren<ScriptHandleWordData>(true)) voice->SetWordData(list.front(), false);
        if (auto* anim = radio->GetComponent<ScriptAnimCharacter>()) {
            // The delegate is set before the animation starts, so that this level hears of its
            // end. AnimEnd answers animAppear by making the radio tappable.
            anim->animCharacterDelegate = this;
            anim->StartAnimationAppear(animAppear);
        }
    }
    EnabledInteraction(true);
    EnabledCharacterInteraction(true);
    TovrinAnalytics::Shared().SendMetric(2, 1);
}

void Exercise1Level2::SwitchInteraction(bool enabled) {
    SetColliderEnabled(radio.get(), enabled);
    for (auto& zone : clikZones)
        if (zone)
            if (auto* click = zone->GetComponentInChildren<ScriptClickableElement>(true)) click->isClickable = enabled;
}

void Exercise1Level2::CheckAnswer(vl::GameObject* clickZone) {
    if (Won() || !clickZone) return;
    WordDataPtr word = exercise1::WordOf(clickZone);
    const auto& selection = gameManager->selection;
    // The match is by text, and a zone without a word counts as a wrong answer. If the selection
    // is empty, no tap can be right.
    if (!word || std::find(selection.begin(), selection.end(), word->Text()) == selection.end()) {
        WrongAnswer();
        return;
    }
    // Marked before the routine starts, so a second tap during the reading returns at the top
    // instead of starting another ending.
    MarkWon();
    EnabledInteraction(false);
    EnabledCharacterInteraction(false);
    StartRoutine(PlayEndExercise(clickZone), "PlayEndExercise");
}

vl::Routine Exercise1Level2::PlayEndExercise(vl::GameObject* p_ClickZone) {
    // The routine waits over several frames, and the zone may be gone by then. The Ref is checked
    // again before the sparkles.
    vl::Ref<vl::GameObject> zone(p_ClickZone);
    if (auto* holder = p_ClickZone->GetComponentInChildren<ScriptHandleWordData>(true)) {
        vl::RoutineHandle reading = holder->StartRoutine(holder->ReadTextWithId(animRead), "ReadText");
        co_await reading;
    }
    // A voice still decoding is not in the reading's wait: the host's own
    // report of the word's end (or its silence) is.
    vl::Ref<ScriptAnimCharacter> speaking(character ? character->GetComponent<ScriptAnimCharacter>() : nullptr);
    // Waiting stops as soon as AnimEnd has seen animRead, or the host is gone or no longer
    // talking, so a missing report cannot hold up the ending once the host is silent.
    auto stillReading = [this, speaking] { return !readEnded_ && speaking && speaking->isTalking(); };
    while (stillReading()) co_await vl::NextFrame();
    SetColliderEnabled(radio.get(), false);
    // Id 0 matches no branch of this level's AnimEnd, so the radio's exit triggers nothing here.
    if (radio)
        if (auto* anim = radio->GetComponent<ScriptAnimCharacter>()) anim->StartAnimationDisappear(0);
    ScriptAnimCharacter* host = character ? character->GetComponent<ScriptAnimCharacter>() : nullptr;
    if (zone) exercise1::Sparkles(particlesPrefab, zone.get());
    // With a host, RightAnswer comes from AnimEnd once the happy animation ends. Without one it
    // must be called here, or the closing would never begin.
    if (host) host->StartAnimationHappy(animHappyId);
    else RightAnswer();
}

void Exercise1Level2::AnimEnd(int animId) {
    LevelManager<GameManager>::AnimEnd(animId);
    if (animId == animRead) readEnded_ = true;
    if (animId == 2) Complete();
    else if (animId == 1) IntroEnd();
    if (animId == animHappyId) RightAnswer();
    // A child may answer while the radio is still appearing. After a win its collider must stay
    // off.
    if (animId == animAppear && !Won()) SetColliderEnabled(radio.get(), true);
}

void Exercise1Level2::IntroEnd() {
    EnabledInteraction(true);
    EnabledCharacterInteraction(true);
}

void Exercise1Level2::SkipScenario(std::string scenarioName) {
    LevelManager<GameManager>::SkipScenario(scenarioName);
    StopHost();
    IntroEnd();
}
