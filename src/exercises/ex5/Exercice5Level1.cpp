/*
 * Leads the level from the automatic cutting of the words to the open board. "cutWordStart" is
 * kept in action, unfinished, while StartCastorCutAnim plays a cut; CastorAnimationEnded then
 * calls ExerciceNextStep, which cuts the next word or, when none is left, finishes the event and
 * shows the letter box. cutting_ says that cutting is under way, and boardOpen_ keeps the board
 * from being opened twice. Pieces register through ReferenceDragObject so that they can be
 * switched on and off together.
 */
#include "exercises/ex5/Exercice5Level1.h"

#include <algorithm>

#include "interaction/ScriptAnimCharacter.h"
#include "interaction/ScriptClickableElement.h"
#include "interaction/ScriptDragAndDrop.h"
#include "learner/AccountManager.h"
#include "learner/WordText.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/device/Analytics.h"
#include "platform/scene/SceneLoader.h"
#include "services/ContentManager.h"

VL_COMPONENT(Exercice5Level1)

void Exercice5Level1::Describe(vl::Describer<Exercice5Level1>& d) {
    d.base<Exercise5Board>();
    d.field("saw", &Exercice5Level1::saw);
    d.field("talkInstruction2", &Exercice5Level1::talkInstruction2);
    d.field("sawShowDelay", &Exercice5Level1::sawShowDelay);
    d.message("CastorAnimationEnded", &Exercice5Level1::CastorAnimationEnded);
    d.message("ReferenceDragObject", &Exercice5Level1::ReferenceDragObject);
}

void Exercice5Level1::InitializeLevel() {
    vl::Log::Info("Level INITIALIZED -=-=-=-=-=-=-=-=-=-==-=-");
    LevelManager<GameManager>::InitializeLevel();
    // A tap on the host before "cutWordStart" would play the advice in the
    // intro's place and the words would never be cut: no tap until they are.
    EnabledCharacterInteraction(false);
    // The steps below read currentWord and the words' syllables without a null check, so they need
    // a successful deal.
    if (!DealCutWords("Exercice5Level1")) return;
    castorAnimScript = vl::GameObject::FindObjectOfType<jeu5_castorWordCutAnimScript>();
    if (castorAnimScript) {
        castorAnimScript->currentLevelManager = gameObject();
        saw = castorAnimScript->seeSaw.get();
        castorAnimScript->PlayClip(jeu5_castorWordCutAnimScript::kStandClip);
        castorAnimScript->exercicePlacer = gameObject()->GetComponentInChildren<PuzzleExercicePlacer>(true);
    } else {
        vl::Log::Error("Exercice5Level1 :: InitializeLevel :: no beaver in the scene");
    }
    // The syllables are added in word order and repeats are kept: two words of two syllables add
    // four entries.
    for (const auto& w : gameManager->listWords)
        for (const auto& s : *w->syllabs) gameManager->selection.push_back(s);
    vl::Analytics::LogEvent(vl::SceneLoader::ActiveSceneName() + " Playing with word : " +
                            WordText::Lower(currentWord->Text()) + " From " +
                            AccountManager::Shared().openedGameFrom);
    // Hidden until ShowSawLater has waited sawShowDelay seconds, 3 by default.
    if (saw) saw->SetActive(false);
    StartRoutine(ShowSawLater());
}

vl::Routine Exercice5Level1::ShowSawLater() {
    co_await vl::Wait(sawShowDelay);
    if (saw) saw->SetActive(true);
}

void Exercice5Level1::PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) {
    if (!p_ActionEvent) return;
    const std::string& value = p_ActionEvent->valueField();
    if (value == "cutWordStart") {
        action = p_ActionEvent;
        // After a skip no cut will start, so nothing later would finish this event.
        if (skipped_) {
            action->isFinished = true;
            return;
        }
        StartCastorCutAnim(currentWord);
        return;
    }
    if (SayCutWord(p_ActionEvent)) return;
    LevelManager<GameManager>::PlayEvent(p_ActionEvent);
}

void Exercice5Level1::StartCastorCutAnim(const WordDataPtr& word) {
    // Set before the test for the beaver: with cutting_ false and no action, ExerciceNextStep
    // would call this method again without end. Once it is set, the two methods take turns through
    // the words until none is left, and the board opens.
    cutting_ = true;
    if (!castorAnimScript) {
        // Nobody to saw: the word counts as cut.
        ExerciceNextStep();
        return;
    }
    castorAnimScript->SetCurrentWord(word);
    castorAnimScript->PlayClip(jeu5_castorWordCutAnimScript::kCutClip);
}

void Exercice5Level1::CastorAnimationEnded() {
    // An animation that ends before the first cut, such as the standing clip, must not move the
    // level on.
    if (!cutting_) return;
    ExerciceNextStep();
}

void Exercice5Level1::ExerciceNextStep() {
    if (skipped_ || isCallingNextExerciceLevel || boardOpen_) return;
    Verbose("Exercice5Level1 :: ExerciceNextStep");
    if (!cutting_ && !action) {
        // An intro without "cutWordStart" ended: cut from the first word all the same.
        StartCastorCutAnim(currentWord);
        return;
    }
    WordDataPtr next;
    if (GetNextWord(next)) {
        ++currentWordID;
        currentWord = next;
        StartCastorCutAnim(currentWord);
        return;
    }
    boardOpen_ = true;
    // GetNextWord found nothing, so currentWord may be empty from here on.
    currentWord = next;
    cutting_ = false;
    if (action) action->isFinished = true;
    EnabledCharacterInteraction(true);
    if (letterBox) letterBox->SetActive(true);
    AdviceTalk();
}

void Exercice5Level1::ReferenceDragObject(vl::GameObject* piece) {
    if (!piece || !piece->GetComponent<ScriptDragAndDrop>()) return;
    vl::Ref<vl::GameObject> ref(piece);
    // A piece that is reported twice is held once.
    if (std::find(clickableDragObjects.begin(), clickableDragObjects.end(), ref) == clickableDragObjects.end())
        clickableDragObjects.push_back(ref);
}

void Exercice5Level1::Talk(std::string clipName, int animId) {
    auto* anim = character ? character->GetComponent<ScriptAnimCharacter>() : nullptr;
    if (anim) anim->StartAnimationTalk(ContentManager::Shared().Load<vl::AudioClip>(clipName), animId);
}

void Exercice5Level1::AnimEnd(int animId) {
    if (isCallingNextExerciceLevel) return;
    // The board takes its own ids first. Of the rest, 1 moves the level on, which also starts the
    // cutting if the intro had no "cutWordStart", and 0 gives the interaction back.
    if (BoardAnimEnd(animId)) return;
    if (animId == 1) ExerciceNextStep();
    else if (animId == 0) EnabledInteraction(true);
    else LevelManager<GameManager>::AnimEnd(animId);
}

void Exercice5Level1::SwitchInteraction(bool enabled) { SwitchPieces(clickableDragObjects, enabled); }

void Exercice5Level1::OnPieceAccepted(vl::GameObject* piece) { vl::Log::Info("Object = " + piece->name()); }
