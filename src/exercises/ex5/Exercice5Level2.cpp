/*
 * Runs the level where the child saws the words by hand. The saw reports fallen halves to
 * PartCutted, which keeps a hidden copy of each; after two reports ExerciceNextStep brings a new
 * plank or, with no word left, lifts the cutting scene away and opens the board. EnableLetterBox
 * then shows the copies, whose added components carry them to their start slots and call
 * wordIsArrived, where they become pieces to drag. answers holds the pieces in cutting order, two
 * per word, and SetAudioSyllabs depends on that order.
 */
#include "exercises/ex5/Exercice5Level2.h"

#include <algorithm>

#include "exercises/ex5/AudioSyllabsHandler.h"
#include "interaction/AutoDestroyAfterTimerBeh.h"
#include "interaction/OnClickDownSendMessageBeh.h"
#include "interaction/OnClickDragSendMessageBeh.h"
#include "interaction/OnCollisionBeh.h"
#include "interaction/ScriptDragAndDrop.h"
#include "interaction/SetRotationBeh.h"
#include "interaction/TranslateFromToBeh.h"
#include "interaction/WaitAndSendMessageBeh.h"
#include "learner/WordProvider.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Template.h"
#include "platform/ui/UILabel.h"
#include "server/TovrinAnalytics.h"

VL_COMPONENT(Exercice5Level2)

void Exercice5Level2::Describe(vl::Describer<Exercice5Level2>& d) {
    d.base<Exercise5Board>();
    d.field("level2_cutRoot", &Exercice5Level2::level2_cutRoot);
    d.field("manualCutScript", &Exercice5Level2::manualCutScript);
    d.field("wordToCutTemplate", &Exercice5Level2::wordToCutTemplate);
    d.message("PartCutted", &Exercice5Level2::PartCutted);
    d.message("wordIsArrived", &Exercice5Level2::wordIsArrived);
    d.message("EnableLetterBox", &Exercice5Level2::EnableLetterBox);
    d.message("ManualCutEnded", &Exercice5Level2::ManualCutEnded);
}

void Exercice5Level2::InitializeLevel() {
    DEBUG = true;
    // arrivedWords counts the reported halves of the current plank; counter, used in
    // wordIsArrived, counts the pieces that have reached their slots.
    arrivedWords = 0;
    LevelManager<GameManager>::InitializeLevel();
    // Taps on the host stay off until ExerciceNextStep opens the board.
    EnabledCharacterInteraction(false);
    if (!DealCutWords("Exercice5Level2")) return;
    if (manualCutScript) manualCutScript->currentLevelManager = gameObject();
    castorAnimScript = vl::GameObject::FindObjectOfType<jeu5_castorWordCutAnimScript>();
    if (castorAnimScript) castorAnimScript->currentLevelManager = gameObject();
    puzzleExercicePlacer = vl::GameObject::FindObjectOfType<PuzzleExercicePlacer>();
    if (castorAnimScript)
        castorAnimScript->exercicePlacer = gameObject()->GetComponentInChildren<PuzzleExercicePlacer>(true);
    // The cutting scene is hidden until "cutWordStart" arrives.
    if (level2_cutRoot) level2_cutRoot->SetActive(false);
    TovrinAnalytics::Shared().SendMetric(2, 1);
}

void Exercice5Level2::PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) {
    if (!p_ActionEvent) return;
    const std::string& value = p_ActionEvent->valueField();
    if (value == "cutWordStart") {
        action = p_ActionEvent;
        if (skipped_) {
            action->isFinished = true;
            return;
        }
        if (level2_cutRoot) level2_cutRoot->SetActive(true);
        SetWordToCut(currentWord);
        return;
    }
    if (SayCutWord(p_ActionEvent)) return;
    // Whatever SayCutWord does not take is finished here and is not passed to the base class.
    p_ActionEvent->isFinished = true;
}

void Exercice5Level2::SetWordToCut(const WordDataPtr& word) {
    // Both halves need a syllable, so a shorter word leaves the plank's texts as they were.
    // Syllables after the second are not shown.
    if (!manualCutScript || !word || !word->syllabs || word->syllabs->size() < 2) return;
    manualCutScript->SetWordCuttedParts((*word->syllabs)[0], (*word->syllabs)[1]);
}

void Exercice5Level2::PartCutted(vl::GameObject* half) {
    if (vl::GameObject* piece = GenerateAnswerObject(half)) {
        // While the piece is inactive, its flight and turn, which are set to start by themselves,
        // wait for EnableLetterBox.
        piece->SetActive(false);
        answers.push_back(piece);
    }
    // The first half makes the count 1 and returns; the second makes it 2, and the count is
    // cleared for the next plank. A half that gave no piece still counts, so the level goes on.
    if (++arrivedWords < 2) return;
    arrivedWords = 0;
    ExerciceNextStep();
}

vl::GameObject* Exercice5Level2::GenerateAnswerObject(vl::GameObject* half) {
    if (!half) return nullptr;
    // A copy is needed because ExerciceNextStep destroys the saw's object before the next word,
    // while the piece must last until the board opens.
    vl::GameObject* piece = vl::SceneLoader::Copy(half, nullptr);
    piece->transform()->SetPosition(half->transform()->position());
    piece->transform()->SetRotation(half->transform()->rotation());
    auto* move = piece->AddComponent<TranslateFromToBeh>();
    move->activateAtStart = true;
    move->removeAtEnd = true;
    move->speed = 1;
    // The end of the flight sends "WaitAndSend" to the piece itself, which starts the component
    // added below; 0.1 seconds later that one sends "wordIsArrived" to the level with the piece as
    // parameter.
    move->messageToSendWhenFinish = "WaitAndSend";
    move->messageDestination = piece;
    auto* arrive = piece->AddComponent<WaitAndSendMessageBeh>();
    // It must not start by itself, or the arrival would be reported while the piece is still
    // flying.
    arrive->activateAtStart = false;
    arrive->removeAtEnd = true;
    arrive->timeToWait = 0.1f;
    arrive->messageToSendWhenFinish = "wordIsArrived";
    arrive->messageDestination = gameObject();
    arrive->parameterToSendWhenFinish = piece;
    PuzzleStartSlot* slot = nullptr;
    // The flight gets an end point only when the placer has found a slot.
    if (puzzleExercicePlacer && puzzleExercicePlacer->AssociateObjectToStartSlot(piece, slot, true) && slot)
        move->endPoint = slot->transform();
    // The piece reports no more saw hits or drags.
    for (auto* c : piece->GetComponentsInChildren<OnCollisionBeh>(true)) vl::Object::DestroyImmediate(c);
    for (auto* c : piece->GetComponentsInChildren<OnClickDragSendMessageBeh>(true)) vl::Object::DestroyImmediate(c);
    for (auto* c : piece->GetComponentsInChildren<OnClickDownSendMessageBeh>(true)) vl::Object::DestroyImmediate(c);
    auto* turn = piece->AddComponent<SetRotationBeh>();
    turn->activateAtStart = true;
    turn->timeProgressive = true;
    turn->speed = 1;
    turn->removeAtEnd = true;
    // The half was copied after the saw had given it a falling body. A kinematic body is not moved
    // by gravity or forces, so the flight alone moves the piece.
    GiveKinematicBody(piece);
    return piece;
}

void Exercice5Level2::ExerciceNextStep() {
    if (skipped_ || isCallingNextExerciceLevel || boardOpen_) return;
    WordDataPtr next;
    if (GetNextWord(next)) {
        ++currentWordID;
        currentWord = next;
        Verbose("currentWord = " + currentWord->Text());
        // PartCutted gets here after the second report, so neither half of the old plank is still
        // waiting to be reported.
        if (manualCutScript) vl::Object::Destroy(manualCutScript->gameObject());
        // If no new plank can be made, the empty reference makes SetWordToCut return instead of
        // writing to the old saw.
        manualCutScript = nullptr;
        if (wordToCutTemplate && level2_cutRoot) {
            vl::GameObject* plank = vl::SceneLoader::InstantiateTemplate(*wordToCutTemplate, level2_cutRoot.get(), nullptr);
            manualCutScript = plank ? plank->GetComponentInChildren<Castor_DragAndCutWords>(true) : nullptr;
        }
        // A new saw knows no level yet, and its "PartCutted" reports go to this object.
        if (manualCutScript) manualCutScript->currentLevelManager = gameObject();
        SetWordToCut(currentWord);
        return;
    }
    boardOpen_ = true;
    if (action) action->isFinished = true;
    if (level2_cutRoot) {
        // The scene rises 3 units, then sends "DestroyTimerMessage" to itself; that starts the
        // timer below, which after 0.1 seconds sends "EnableLetterBox" to the level.
        auto* rise = level2_cutRoot->AddComponent<TranslateFromToBeh>();
        rise->speed = 1;
        rise->endOffset = vl::Vector3(0, 3, 0);
        rise->messageToSendWhenFinish = "DestroyTimerMessage";
        rise->messageDestination = level2_cutRoot.get();
        auto* gone = level2_cutRoot->AddComponent<AutoDestroyAfterTimerBeh>();
        gone->timeBeforeDestroy = 0.1f;
        gone->startOnDestroyTimerMessage = true;
        gone->forceDestinationGameObjectActivation = true;
        gone->messageToSendWhenFinish = "EnableLetterBox";
        gone->messageDestination = gameObject();
        // Started last, once the timer that receives its end message is in place.
        rise->TranslateFromTo();
    } else {
        // With no scene to lift away, the letter box opens at once.
        EnableLetterBox();
    }
    EnabledCharacterInteraction(true);
    AdviceTalk();
}

void Exercice5Level2::EnableLetterBox() {
    Verbose("EnableLetterBox");
    if (letterBox) letterBox->SetActive(true);
    for (auto& a : answers)
        if (a) a->SetActive(true);
}

void Exercice5Level2::wordIsArrived(vl::GameObject* piece) {
    if (!piece) return;
    auto* drag = piece->GetComponent<ScriptDragAndDrop>();
    if (!drag) drag = piece->AddComponent<ScriptDragAndDrop>();
    // Not draggable while AdjustWordSpritesAtAnimationEnd changes its frame, label and colliders.
    drag->draggable = false;
    drag->restorePosition = true;
    drag->dropType = DragAndDropType::OnTriggerEnter;
    AdjustWordSpritesAtAnimationEnd(piece);
    EnabledInteraction(true);
    // Four arrivals are two words of two pieces. SetAudioSyllabs must wait for the last one
    // because it looks words up by their joined label texts, and a label loses its spaces only on
    // arrival. The equality makes it run once.
    if (++counter == 4) SetAudioSyllabs();
}

void Exercice5Level2::AdjustWordSpritesAtAnimationEnd(vl::GameObject* piece) {
    SetPieceFrame(piece, "mot");
    if (auto* label = piece->GetComponentInChildren<vl::UILabel>(true)) {
        std::string text = label->text;
        // Removes the spaces inside the text as well as those at its ends: " mou " becomes "mou".
        std::erase(text, ' ');
        label->SetText(text);
        label->pivot = vl::Vector2(0.5f, 0.5f);
        // Sharing the piece's render queue keeps the label from being sorted into another queue
        // than its plank.
        if (auto* r = piece->GetComponent<vl::Renderer>(); r && r->sharedMaterial())
            label->material()->renderQueue = r->sharedMaterial()->renderQueue;
        label->transform()->SetLocalPosition(vl::Vector3(0, 0, 0));
    }
    // The piece keeps its plank's size rather than shrinking to 0.6: a small piece is a small
    // target for a small hand, and the box it goes into is made for a whole plank.
    // The piece alone answers the pointer: the collider its label's background got would take the presses.
    for (auto* c : piece->GetComponentsInChildren<vl::Collider>(true))
        if (c->gameObject() != piece) vl::Object::DestroyImmediate(c);
    // The loop above spared colliders on the piece itself, so a box that is already there is
    // reused.
    auto* box = piece->GetComponent<vl::BoxCollider>();
    if (!box) box = piece->AddComponent<vl::BoxCollider>();
    box->center = vl::Vector3(0, 0, 0);
    // The whole plank is the child's target, not a spot at its middle.
    auto* plank = piece->GetComponent<vl::SpriteRenderer>();
    // A plank of 1.6 by 0.5 gives a box of 1.6 by 0.5 by 1; without a sprite, or with a width of
    // 0, the box is 0.75 by 0.6 by 1.
    box->size = plank && plank->size.x > 0 ? vl::Vector3(plank->size.x, plank->size.y, 1) : vl::Vector3(0.75f, 0.6f, 1);
    ReadyToPick(piece);
}

void Exercice5Level2::SetAudioSyllabs() {
    WordProvider* words = WordProvider::Shared();
    // Takes the pairs 0 and 1, then 2 and 3. With three answers the last has no partner and is
    // left out.
    for (size_t first = 0; first + 1 < answers.size() && first < 4; first += 2) {
        vl::GameObject* a = answers[first].get();
        vl::GameObject* b = answers[first + 1].get();
        if (!a || !b) continue;
        std::string text = LabelText(a) + LabelText(b);
        Verbose("Word = " + text);
        WordDataPtr w = words ? words->GetWordDataUsingString(text) : nullptr;
        // An unknown word, or one with fewer than two clips, leaves its pieces without clip names.
        if (!w || !w->audioSyllabs || w->audioSyllabs->size() < 2) continue;
        Verbose("AudioSyllab = " + (*w->audioSyllabs)[0]);
        for (auto [piece, i] : {std::pair{a, size_t{0}}, std::pair{b, size_t{1}}}) {
            auto* label = piece->GetComponentInChildren<vl::UILabel>(true);
            // The handler sits on the label's object, or on the piece itself when it has no label.
            vl::GameObject* target = label ? label->gameObject() : piece;
            auto* h = target->GetComponent<AudioSyllabsHandler>();
            if (!h) h = target->AddComponent<AudioSyllabsHandler>();
            h->syllabs = (*w->audioSyllabs)[i];
        }
    }
}

void Exercice5Level2::AnimEnd(int animId) {
    if (isCallingNextExerciceLevel) return;
    // The board handles this id first, and only then is the level switched off.
    if (animId == 4) {
        BoardAnimEnd(animId);
        SetEnabled(false);
        return;
    }
    // Other ids are ignored. Unlike in level 1, id 1 does not move the level on, because here the
    // sawn halves do that through PartCutted.
    if (animId == sayCompletedWord || animId == HappyFinalCompletionID) BoardAnimEnd(animId);
}

void Exercice5Level2::SwitchInteraction(bool enabled) { SwitchPieces(answers, enabled); }
