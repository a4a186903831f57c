/*
 * Stages the cutting of a two-syllable word. SetCurrentWord writes the syllables on two
 * half-planks, then the cut clip's events show the planks, run the saw and replace the planks by
 * copies. Each copy that gets a start slot flies there and reports back through wordIsArrived; the
 * second arrival turns both copies into pieces ready to pick. The planks themselves are only
 * hidden, so the same pair serves the next word. A new cut must wait for both arrivals, because
 * currentAnswerPart1, currentAnswerPart2 and arrivedWords describe one pair at a time.
 */
#include "exercises/ex5/jeu5_castorWordCutAnimScript.h"

#include <algorithm>

#include "exercises/ex5/AudioSyllabsHandler.h"
#include "exercises/ex5/Exercise5Board.h"
#include "interaction/AlignTool.h"
#include "interaction/ScriptDragAndDrop.h"
#include "interaction/SetRotationBeh.h"
#include "interaction/TranslateFromToBeh.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "services/ContentManager.h"
#include "learner/WordText.h"
#include "services/Utils.h"

VL_COMPONENT(jeu5_castorWordCutAnimScript)

void jeu5_castorWordCutAnimScript::Describe(vl::Describer<jeu5_castorWordCutAnimScript>& d) {
    d.field("currentLevelManager", &jeu5_castorWordCutAnimScript::currentLevelManager);
    d.field("seeSaw", &jeu5_castorWordCutAnimScript::seeSaw);
    d.field("part1", &jeu5_castorWordCutAnimScript::part1);
    d.field("part2", &jeu5_castorWordCutAnimScript::part2);
    d.field("part1Label", &jeu5_castorWordCutAnimScript::part1Label);
    d.field("part2Label", &jeu5_castorWordCutAnimScript::part2Label);
    d.field("fontScaleFactor", &jeu5_castorWordCutAnimScript::fontScaleFactor);
    d.field("cutClearance", &jeu5_castorWordCutAnimScript::cutClearance);
    d.field("flightOrder", &jeu5_castorWordCutAnimScript::flightOrder);
    d.field("exercicePlacer", &jeu5_castorWordCutAnimScript::exercicePlacer);
    d.field("sawSound", &jeu5_castorWordCutAnimScript::sawSound);
    d.field("woodParticule", &jeu5_castorWordCutAnimScript::woodParticule);
    // The clip's events and the mover reach these methods by name, as text, so a renamed message
    // must be renamed at its senders too.
    d.message("ShowElement", &jeu5_castorWordCutAnimScript::ShowElement);
    d.message("PlaySawSound", &jeu5_castorWordCutAnimScript::PlaySawSound);
    d.message("StopSawSound", &jeu5_castorWordCutAnimScript::StopSawSound);
    d.message("DuplicateAndHide", &jeu5_castorWordCutAnimScript::DuplicateAndHide);
    d.message("SpellCurrentWord", &jeu5_castorWordCutAnimScript::SpellCurrentWord);
    d.message("AdjustTextRenderPriority", &jeu5_castorWordCutAnimScript::AdjustTextRenderPriority);
    d.message("CutAnimationEnded", &jeu5_castorWordCutAnimScript::CutAnimationEnded);
    d.message("wordIsArrived", &jeu5_castorWordCutAnimScript::wordIsArrived);
}

namespace {
vl::UILabel* LabelOf(vl::GameObject* go) { return go ? go->GetComponent<vl::UILabel>() : nullptr; }
vl::Renderer* SpriteOf(vl::GameObject* go) { return go ? go->GetComponent<vl::Renderer>() : nullptr; }

// A label draws just above the plank it sits on.
void LabelAbove(vl::GameObject* label, vl::GameObject* plank) {
    auto* l = LabelOf(label);
    auto* s = SpriteOf(plank);
    // Without a label, a renderer or a shared material the queue stays as it was.
    if (l && s && s->sharedMaterial()) l->material()->renderQueue = s->sharedMaterial()->renderQueue + 1;
}

// A piece's wood at `order` and its text just above it, whatever else shares those orders.
void SetPieceOrder(vl::GameObject* piece, int order) {
    if (auto* s = SpriteOf(piece)) s->sortingOrder = order;
    if (auto* root = piece ? piece->GetComponent<vl::UIRoot>() : nullptr) root->sortingOrder = order + 1;
}
}  // namespace

void jeu5_castorWordCutAnimScript::Awake() {
    arrivedWords = 0;
    using A = AlignTool::Anchor;
    auto standOff = [](vl::GameObject* label, float dx) {
        vl::Vector3 p = label->transform()->localPosition();
        label->transform()->SetLocalPosition(vl::Vector3(p.x + dx, p.y, p.z));
    };
    // The first syllable ends at the right edge of its plank and the second begins at the left
    // edge of the other, so the two meet at the cut.
    if (part1Label && part1) {
        AlignTool::AlignWithPoint3D(part1Label->transform(), A::MiddleRight, part1->transform(), A::MiddleRight);
        // The stand-off goes in opposite directions: a cutClearance of 0.1 moves the first label
        // by -0.13 and the second by +0.1 along local x.
        standOff(part1Label.get(), -0.03f - cutClearance);
    }
    if (part2Label && part2) {
        AlignTool::AlignWithPoint3D(part2Label->transform(), A::MiddleLeft, part2->transform(), A::MiddleLeft);
        standOff(part2Label.get(), cutClearance);
    }
    AdjustTextRenderPriority();
    // Bare wood says nothing: the planks come out with their word, when the cut starts.
    SetPlanksVisible(false);
}

// The factor falls as the word grows: three letters give 1.2, reduced to 1.02, while five give
// 0.72, which is under the threshold and stays.
float jeu5_castorWordCutAnimScript::LabelFactor(size_t letters) {
    // Empty syllables would otherwise divide by zero.
    if (letters == 0) return 1;
    float a = 3.6f / static_cast<float>(letters);
    // A reduction above the threshold, not a cap: four letters give 0.765.
    return a > 0.85f ? a * 0.85f : a;
}

void jeu5_castorWordCutAnimScript::SetCurrentWord(const WordDataPtr& word) {
    // A word with fewer than two syllables leaves the former texts in place. Syllables after the
    // second are not shown.
    if (!word || !word->syllabs || word->syllabs->size() < 2) return;
    const std::string& s0 = (*word->syllabs)[0];
    const std::string& s1 = (*word->syllabs)[1];
    // The zero vector means that no base has been taken yet. Reading the label's scale again for a
    // later word would multiply an already reduced scale and shrink the text from word to word.
    if (cuttedTextScale == vl::Vector3(0, 0, 0) && part1Label) cuttedTextScale = part1Label->transform()->localScale();
    // Both syllables count together, so the two halves get the same letter size whatever their own
    // lengths.
    float f = LabelFactor(WordText::Length(s0) + WordText::Length(s1));
    // With a base of 100, the default fontScaleFactor of 0.006 and four letters, the scale is 100
    // * 0.006 * 0.765 = 0.459.
    vl::Vector3 scale = cuttedTextScale * (fontScaleFactor * f);
    for (auto* label : {part1Label.get(), part2Label.get()})
        if (label) label->transform()->SetLocalScale(scale);
    // The space holds the first syllable off the cut; AdjustWordSpritesAtAnimationEnd takes it out
    // of the landed piece.
    if (auto* l = LabelOf(part1Label)) l->SetText(s0 + " ");
    if (auto* l = LabelOf(part2Label)) l->SetText(s1);
    // Each half falls back on its own: with a single audio entry the first syllable uses it and
    // the second uses its spelling.
    const auto& audio = word->audioSyllabs;
    if (auto* h = part1Label ? part1Label->GetComponent<AudioSyllabsHandler>() : nullptr)
        h->syllabs = audio && !audio->empty() ? (*audio)[0] : s0;
    if (auto* h = part2Label ? part2Label->GetComponent<AudioSyllabsHandler>() : nullptr)
        h->syllabs = audio && audio->size() > 1 ? (*audio)[1] : s1;
}

void jeu5_castorWordCutAnimScript::PlayClip(const std::string& clip) {
    if (auto* anim = GetComponent<vl::Animation>()) {
        anim->Stop();
        anim->Play(clip);
    }
}

// Only the renderers and labels are switched. The plank objects stay as they are and can still be
// copied or laid out while unseen.
void jeu5_castorWordCutAnimScript::SetPlanksVisible(bool visible) {
    for (auto* go : {part1.get(), part2.get()})
        if (auto* r = SpriteOf(go)) r->SetEnabled(visible);
    for (auto* go : {part1Label.get(), part2Label.get()})
        if (auto* l = LabelOf(go)) l->SetEnabled(visible);
}

void jeu5_castorWordCutAnimScript::ShowElement() { SetPlanksVisible(true); }

void jeu5_castorWordCutAnimScript::PlaySawSound() {
    // The source is made at the first cut and kept, so later cuts reuse the same object.
    if (!sawAudioSource) {
        vl::GameObject* go = vl::GameObject::Create("SawSound");
        sawAudioSource = go->AddComponent<vl::AudioSource>();
        sawAudioSource->volume = 0.1f;
    }
    if (!sawSoundClip) sawSoundClip = ContentManager::Shared().Load<vl::AudioClip>(sawSound);
    // Without a clip the wood chips stay off as well. The load is tried again at the next cut.
    if (!sawSoundClip) return;
    sawAudioSource->clip = sawSoundClip;
    // The sound repeats until StopSawSound, which DuplicateAndHide also calls in case the clip's
    // own event has not.
    sawAudioSource->loop = true;
    StartRoutine(Utils::PlayAudioClip(sawAudioSource, 1.0f));
    if (auto* chips = woodParticule ? woodParticule->GetComponent<vl::ParticleSystem>() : nullptr) chips->Play();
}

void jeu5_castorWordCutAnimScript::StopSawSound() {
    // No source means PlaySawSound has never run, so there are no chips to stop either.
    if (!sawAudioSource) return;
    sawAudioSource->Stop();
    if (auto* chips = woodParticule ? woodParticule->GetComponent<vl::ParticleSystem>() : nullptr) chips->Stop();
}

void jeu5_castorWordCutAnimScript::DuplicateAndHide() {
    StopSawSound();
    currentAnswerPart1 = GenerateAnswerObject(part1.get(), flightOrder);
    // Two orders higher leaves room for the first piece's text: with a flightOrder of 10 the first
    // piece draws at 10 and 11, the second at 12 and 13.
    currentAnswerPart2 = GenerateAnswerObject(part2.get(), flightOrder + 2);
    SetPlanksVisible(false);
}

// Builds a flying piece from a plank: copy, pose, slot and mover, turner, then a drag script that
// stays off. The piece is returned even when no slot was free.
vl::GameObject* jeu5_castorWordCutAnimScript::GenerateAnswerObject(vl::GameObject* plank, int order) {
    if (!plank) return nullptr;
    vl::GameObject* piece = vl::SceneLoader::Copy(plank, nullptr);
    // Flying to slots on either side, the two halves may cross: each passes
    // whole over or under the other (their texts never mix), and over the saw.
    if (order > 0) SetPieceOrder(piece, order);
    piece->transform()->SetPosition(plank->transform()->position());
    piece->transform()->SetRotation(plank->transform()->rotation());
    // The copy shows what the plank showed at the cut, even though the plank hides now.
    if (auto* r = SpriteOf(piece)) r->SetEnabled(true);
    if (auto* l = piece->GetComponentInChildren<vl::UILabel>(true)) l->SetEnabled(true);

    PuzzleStartSlot* slot = nullptr;
    // Only a piece that got a slot receives a mover, and the wordIsArrived message comes from that
    // mover.
    if (exercicePlacer && exercicePlacer->AssociateObjectToStartSlot(piece, slot, true) && slot) {
        auto* move = piece->AddComponent<TranslateFromToBeh>();
        move->endPoint = slot->transform();
        move->speed = 2;
        // On arrival the mover sends this message to the beaver's object with the piece as its
        // argument, which is how wordIsArrived knows what to pass on to the level.
        move->messageToSendWhenFinish = "wordIsArrived";
        move->parameterToSendWhenFinish = piece;
        move->messageDestination = gameObject();
        move->removeAtEnd = true;
        move->TranslateFromTo();
    }
    // The turn runs beside the flight, with or without a slot, and nothing here waits for its end.
    auto* turn = piece->AddComponent<SetRotationBeh>();
    turn->timeProgressive = true;
    turn->speed = 2;
    turn->removeAtEnd = true;
    turn->SetOrientation();

    auto* drag = piece->AddComponent<ScriptDragAndDrop>();
    // Disabled and not draggable, so the piece cannot be caught in flight. ReadyToPick is called
    // only after both pieces have landed.
    drag->SetEnabled(false);
    drag->dropType = DragAndDropType::OnTriggerEnter;
    drag->restorePosition = true;
    drag->draggable = false;

    Exercise5Board::GiveKinematicBody(piece);
    return piece;
}

void jeu5_castorWordCutAnimScript::SpellCurrentWord() {
    if (currentLevelManager) currentLevelManager->SendMessage("SpellCurrentWord");
}

void jeu5_castorWordCutAnimScript::AdjustTextRenderPriority() {
    LabelAbove(part1Label.get(), part1.get());
    LabelAbove(part2Label.get(), part2.get());
}

// Tells the level that the clip is over, not that the pieces have landed; landing is reported
// separately, piece by piece.
void jeu5_castorWordCutAnimScript::CutAnimationEnded() {
    if (currentLevelManager) currentLevelManager->SendMessage("CastorAnimationEnded");
}

void jeu5_castorWordCutAnimScript::wordIsArrived(vl::GameObject* piece) {
    // The level hears of each piece as it lands, before the pair is complete and before the piece
    // has its final look.
    if (currentLevelManager) currentLevelManager->SendMessage("ReferenceDragObject", piece);
    // The first arrival makes the count 1 and stops here; the second makes it 2, resets it for the
    // next word and finishes both pieces together.
    if (++arrivedWords < 2) return;
    arrivedWords = 0;
    AdjustWordSpritesAtAnimationEnd(currentAnswerPart1.get());
    AdjustWordSpritesAtAnimationEnd(currentAnswerPart2.get());
}

void jeu5_castorWordCutAnimScript::AdjustWordSpritesAtAnimationEnd(vl::GameObject* piece) {
    if (!piece) return;
    // Landed, it looks like a piece to pick up, as the child's own cut pieces do.
    Exercise5Board::SetPieceFrame(piece, "mot");
    // The flight order ends here: both pieces go back to the first plank's order, with their text
    // one above.
    if (auto* plank = SpriteOf(part1.get())) SetPieceOrder(piece, plank->sortingOrder);
    if (auto* label = piece->GetComponentInChildren<vl::UILabel>(true)) {
        std::string text = label->text;
        // Takes out every space, so "ma " becomes "ma" and the syllable can be centred without a
        // gap on its right.
        std::erase(text, ' ');
        label->SetText(text);
        // The centred pivot and the zero local position work together: either one alone would
        // leave the text off centre.
        label->pivot = vl::Vector2(0.5f, 0.5f);
        label->transform()->SetLocalPosition(vl::Vector3(0, 0, 0));
        // The text now shares the wood's queue instead of standing one above it as in LabelAbove.
        if (auto* s = SpriteOf(piece); s && s->sharedMaterial())
            label->material()->renderQueue = s->sharedMaterial()->renderQueue;
    }
    auto* box = piece->GetComponent<vl::BoxCollider>();
    if (!box) box = piece->AddComponent<vl::BoxCollider>();
    // The depth is added to the present size, so this must run once per piece; a second pass would
    // deepen the box again.
    box->size.z += 1;
    Exercise5Board::ReadyToPick(piece);
}
