/*
 * Plays a round of dragging a word sticker onto the matching zone. InitializeLevel deals the words
 * and gives each zone the name of the message it sends when filled, so a drop leads either to
 * WrongAnswer or to CheckCompletion. The end of the intro goes through IntroEnd, which may run the
 * hand tutorial first. A win is marked once, input is shut off, and Complete follows the host's
 * happy animation, or comes at once without a host. The chosen word goes into the game manager's
 * selection, which levels 2 and 3 read.
 */
#include "exercises/ex1/Exercise1Level1.h"

#include "exercises/ex1/Exercise1Common.h"
#include "interaction/SceneManager.h"
#include "interaction/ScriptAnimCharacter.h"
#include "interaction/ScriptClickableElement.h"
#include "interaction/ScriptDragAndDrop.h"
#include "interaction/ScriptDropZone.h"
#include "learner/AccountManager.h"
#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "learner/WordProvider.h"
#include "learner/WordText.h"
#include "platform/anim/Tween.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/device/Analytics.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Resources.h"

VL_COMPONENT(Exercise1Level1)

void Exercise1Level1::Describe(vl::Describer<Exercise1Level1>& d) {
    d.base<LevelManager<GameManager>>();
    d.field("dropZones", &Exercise1Level1::dropZones);
    d.field("dragWords", &Exercise1Level1::dragWords);
    d.field("particlesPrefab", &Exercise1Level1::particlesPrefab);
    d.field("Hand", &Exercise1Level1::Hand);
    d.field("Sticker_x_tutorial_move", &Exercise1Level1::Sticker_x_tutorial_move);
    d.field("Sticker_y_tutorial_move", &Exercise1Level1::Sticker_y_tutorial_move);
    d.field("Sticker_Move_Time", &Exercise1Level1::Sticker_Move_Time);
    d.field("Sticker_Nb_Moves", &Exercise1Level1::Sticker_Nb_Moves);
    d.message("IntroEnd", &Exercise1Level1::IntroEnd);
    // The cast picks the overload taking an object, because the class also brings in
    // LevelBase::WrongAnswer. CheckCompletion is registered twice below so that the message works
    // with or without a sender.
    d.message("WrongAnswer", static_cast<void (Exercise1Level1::*)(vl::GameObject*)>(&Exercise1Level1::WrongAnswer));
    d.message("CheckCompletion", &Exercise1Level1::CheckCompletion);
    d.message("CheckCompletion", &Exercise1Level1::CheckCompletionFrom);
}

void Exercise1Level1::InitializeLevel() {
    LevelManager<GameManager>::InitializeLevel();
    WordProvider* words = WordProvider::Shared();
    gameManager->listWords = words ? words->GetWordsExercise1() : WordDataList{};
    const WordDataList& list = gameManager->listWords;
    if (list.empty()) {
        vl::Log::Error("Exercise1Level1 :: InitializeLevel :: no word to play with");
        return;
    }
    // The first word of the list is the target. Level 2 has its radio say the same first entry, so
    // the order of listWords matters beyond this level.
    const WordDataPtr target = list.front();
    gameManager->selection.push_back(target->Text());

    // A copy, since Draw removes entries and listWords must stay whole for the later levels.
    WordDataList pool = list;
    for (auto& zoneObject : dropZones) {
        if (!zoneObject) continue;
        WordDataPtr word = exercise1::Draw(pool);
        // A word set smaller than the row of zones leaves the last zones out.
        if (!word) {
            zoneObject->SetActive(false);
            continue;
        }
        if (auto* zone = zoneObject->GetComponent<ScriptDropZone>()) {
            zone->tagDragAndDrop = 0;
            // This compares pointers, not texts: only the zone that drew the target entry itself
            // counts as right. The other zones do not snap the sticker and get a smaller box.
            if (word != target) {
                zone->snapToPosition = false;
                if (auto* box = zoneObject->GetComponent<vl::BoxCollider>()) box->size = vl::Vector3(0.5f, 0.2f, 0.1f);
                zone->functionZoneFilled = "WrongAnswer";
            } else {
                zone->functionZoneFilled = "CheckCompletion";
            }
        }
        exercise1::ShowWord(zoneObject.get(), word);
    }
    for (auto& sticker : dragWords) {
        if (!sticker) continue;
        if (auto* drag = sticker->GetComponent<ScriptDragAndDrop>()) {
            drag->tagDragAndDrop = 0;
            drag->OnDragStart.Add(this, &Exercise1Level1::OnDragStart);
        }
        exercise1::ShowWord(sticker.get(), target);
    }
    // The word is read back from the first sticker. With no sticker, or one without a word holder,
    // the target stands in, so currentWord is set from here on and the log line below can use it.
    currentWord = dragWords.empty() ? nullptr : exercise1::WordOf(dragWords.front().get());
    if (!currentWord) currentWord = target;
    exercise1::LogLayout("Exercise1Level1", dropZones);
    vl::Analytics::LogEvent(SceneManager::CurrentSceneName() + " Playing with word : " + WordText::Lower(currentWord->Text()) +
                            " From " + AccountManager::Shared().openedGameFrom);
    EnabledInteraction(true);
    EnabledCharacterInteraction(true);
}

// Stickers lose or regain both tapping and dragging, while zones have only their tap to switch.
void Exercise1Level1::SwitchInteraction(bool enabled) {
    for (auto& sticker : dragWords) {
        if (!sticker) continue;
        if (auto* click = sticker->GetComponentInChildren<ScriptClickableElement>(true)) click->isClickable = enabled;
        if (auto* drag = sticker->GetComponent<ScriptDragAndDrop>()) drag->draggable = enabled;
    }
    for (auto& zone : dropZones)
        if (zone)
            if (auto* click = zone->GetComponentInChildren<ScriptClickableElement>(true)) click->isClickable = enabled;
}

// Id 1 marks the end of the intro. Id 999 is the happy animation started in CheckCompletion, so
// the level completes only after the cheer.
void Exercise1Level1::AnimEnd(int animId) {
    LevelManager<GameManager>::AnimEnd(animId);
    if (animId == 1) IntroEnd();
    else if (animId == animHappyId) Complete();
}

void Exercise1Level1::SkipScenario(std::string scenarioName) {
    LevelManager<GameManager>::SkipScenario(scenarioName);
    StopHost();
    IntroEnd();
}

void Exercise1Level1::PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) {
    // Any other event, and a null action, goes to the base class.
    if (p_ActionEvent && p_ActionEvent->valueField() == "currentWord") {
        // The intro's first action comes before the level has laid itself out.
        exercise1::SayWord(*this, p_ActionEvent, currentWord ? currentWord->Text() : exercise1::SelectedWordText());
        return;
    }
    LevelManager<GameManager>::PlayEvent(p_ActionEvent);
}

void Exercise1Level1::IntroEnd() {
    KidState* state = CurrentKidAccess::State();
    // The counter is tested before it is raised, so the tutorial is started at counts 0, 1 and 2
    // and no more from 3 on. Without a kid state there is nothing to count with, and the child
    // simply gets control.
    if (!state || state->exercise1DaDTutorialPlayed > 2) {
        EnabledInteraction(true);
        return;
    }
    ++state->exercise1DaDTutorialPlayed;
    // Flags the kid's state as changed along with the new count.
    if (KidData* kid = CurrentKidAccess::Kid()) kid->SetFlagUpdate(KidFlagUpdate::STATE_UPDATE);
    StartRoutine(ShowDragAndDropTutorial(), "ShowDragAndDropTutorial");
}

vl::Routine Exercise1Level1::ShowDragAndDropTutorial() {
    // A child who has already dragged the sticker needs no demonstration. OnDragStart sets
    // dragDone.
    if (dragDone || dragWords.empty() || !dragWords.front()) co_return;
    if (DEBUG) vl::Log::Info("TutorialDragAndDrop");
    if (Hand) Hand->SetActive(true);
    // Input stays off while the sticker moves by itself, so that a drag cannot compete with the
    // tween. Both switches are turned on again at the end.
    EnabledInteraction(false);
    EnabledCharacterInteraction(false);
    vl::Ref<vl::GameObject> sticker = dragWords.front();
    for (int i = 0; i < Sticker_Nb_Moves && sticker; ++i) {
        // Each move is a step out and the same step back, so the sticker ends where it began. From
        // x = 1 with the default 0.15 it goes to 0.85 and returns to 1. Three moves of two 0.8
        // second legs take about 4.8 seconds.
        for (float sign : {-1.f, 1.f}) {
            vl::Vector3 p = sticker->transform()->localPosition();
            vl::Vector3 to(p.x + sign * Sticker_x_tutorial_move, p.y + sign * Sticker_y_tutorial_move, p.z);
            vl::Tween::MoveTo(sticker.get(), to, Sticker_Move_Time).Local().Ease(vl::Ease::InOutSine);
            co_await vl::Wait(Sticker_Move_Time);
        }
    }
    if (Hand) Hand->SetActive(false);
    EnabledInteraction(true);
    EnabledCharacterInteraction(true);
}

void Exercise1Level1::WrongAnswer(vl::GameObject* wrongDropZone) {
    auto* zone = wrongDropZone ? wrongDropZone->GetComponent<ScriptDropZone>() : nullptr;
    if (!zone) return;
    // The linked object is fetched before either side is unlinked, because the zone is the only
    // way to reach it here. Both sides are then released: the sticker first, then the zone, which
    // can take another drop.
    vl::GameObject* linked = zone->GetObjectLinked();
    if (auto* drag = linked ? linked->GetComponent<ScriptDragAndDrop>() : nullptr) drag->Unlink(true, false);
    zone->UnlinkObject();
    PlayOnWordSpeaker(vl::Resources::Load<vl::AudioClip>("wrong"));
}

void Exercise1Level1::CheckCompletion() {
    // Later messages after the win are ignored, so the level cannot be completed twice.
    if (Won()) return;
    for (auto& sticker : dragWords) {
        if (!sticker) continue;
        auto* drag = sticker->GetComponent<ScriptDragAndDrop>();
        // One sticker that is not yet on a zone is enough to leave the level open.
        if (!drag || !drag->GetObjectLinked()) return;
        RightAnswer();
        exercise1::Sparkles(particlesPrefab, sticker.get());
    }
    MarkWon();
    EnabledInteraction(false);
    EnabledCharacterInteraction(false);
    if (character)
        if (auto* host = character->GetComponent<ScriptAnimCharacter>()) {
            // Complete is left to AnimEnd, which receives this id when the animation ends. Calling
            // it here as well would complete the level twice.
            host->StartAnimationHappy(animHappyId);
            return;
        }
    Complete();
}
