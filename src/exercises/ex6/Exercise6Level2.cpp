/*
 * Plays the words in list order, with one caterpillar and one leaf for each. InitializeLevel puts
 * the second chunks on the leaves and starts InitNewCaterpillar, which brings out the caterpillar
 * of the current word. OnCaterpillarDrop compares the leaf's chunk with that word: a good leaf is
 * eaten and the eat event moves on to the next word, a wrong one is spat back. indexCurrentWord
 * reads both listWords and caterpillars, so neither may be reordered during play.
 */
#include "exercises/ex6/Exercise6Level2.h"

#include <algorithm>

#include "interaction/DnDPlayAnimation.h"
#include "interaction/ScriptDragAndDrop.h"
#include "interaction/ScriptDropZone.h"
#include "learner/WordProvider.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "server/TovrinAnalytics.h"
#include "services/Utils.h"

VL_COMPONENT(Exercise6Level2)

void Exercise6Level2::Describe(vl::Describer<Exercise6Level2>& d) {
    d.base<Exercise6LevelManager>();
    d.field("caterpillars", &Exercise6Level2::caterpillars);
    d.field("Leafs", &Exercise6Level2::Leafs);
    d.field("scaleTime", &Exercise6Level2::scaleTime);
    d.field("TagDragAndDrop", &Exercise6Level2::TagDragAndDrop);
    d.message("OnCaterpillarDrop", &Exercise6Level2::OnCaterpillarDrop);
}

std::string Exercise6Level2::CurrentText() const { return currentWord ? currentWord->Text() : SelectedWordText(); }

Caterpillar* Exercise6Level2::CurrentCaterpillar() const {
    // There may be fewer caterpillars than words; past the end the answer is null and callers skip
    // their step.
    if (indexCurrentWord < 0 || indexCurrentWord >= static_cast<int>(caterpillars.size())) return nullptr;
    return caterpillars[static_cast<size_t>(indexCurrentWord)].get();
}

void Exercise6Level2::PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) {
    if (!p_ActionEvent) return;
    const std::string word = CurrentText();
    if (PlayWordEvent(p_ActionEvent, word, GetTwoFirstChunk(word), GetSecondChunk(word))) return;
    Exercise6LevelManager::PlayEvent(p_ActionEvent);
}

void Exercise6Level2::InitializeLevel() {
    Exercise6LevelManager::InitializeLevel();
    if (!gameManager || !levelInfo) return;
    WordDataList& list = TakeWords(caterpillars.size());
    // Caterpillars come out as their word comes up; those without a word never do.
    for (auto& c : caterpillars)
        if (c) c->gameObject()->SetActive(false);
    HideSurplus(caterpillars, list.size());
    if (list.empty()) {
        HideSurplus(Leafs, 0);
        NothingToPlay("Exercise6Level2");
        return;
    }
    currentWord = list[static_cast<size_t>(indexCurrentWord)];
    // For the first word the routine skips the pause, the unlinking and the advice.
    StartRoutine(InitNewCaterpillar(true), "InitNewCaterpillar");
    for (size_t i = 0; i < Leafs.size() && i < list.size(); ++i)
        SetLeafChunk(Leafs[i].get(), GetSecondChunk(list[i]->Text()), TagDragAndDrop);
    HideSurplus(Leafs, list.size());
    // The chunks go on the leaves in word order, so the played word's would
    // always be on the first leaf: the leaves trade places at random.
    std::vector<vl::Vector3> places;
    // Places are noted before the shuffle and handed out after it. If leaves 0, 1, 2 stand at A,
    // B, C and the shuffle gives 2, 0, 1, then leaf 2 goes to A, leaf 0 to B and leaf 1 to C.
    for (auto& leaf : Leafs) places.push_back(leaf ? leaf->transform()->position() : vl::Vector3());
    Utils::Shuffle(Leafs);
    for (size_t i = 0; i < Leafs.size(); ++i) {
        if (!Leafs[i]) continue;
        Leafs[i]->transform()->SetPosition(places[i]);
        // The drag script keeps its own start position, which has to follow the swap or it would
        // still name the old place.
        if (auto* drag = Leafs[i]->GetComponent<ScriptDragAndDrop>()) drag->SetStartPosition(places[i]);
    }
    LogLayout("Exercise6Level2", caterpillars, Leafs);
    TovrinAnalytics::Shared().SendMetric(2, 1);
}

vl::Routine Exercise6Level2::InitNewCaterpillar(bool first) {
    Verbose("Exercise6Level2 :: InitNewCaterpillar " + std::to_string(indexCurrentWord));
    if (!first) {
        co_await vl::Wait(3.f);
        Unlink();
    }
    // Read after the pause, so a manager that has gone or a shortened list ends the routine
    // quietly.
    if (!gameManager || indexCurrentWord >= static_cast<int>(gameManager->listWords.size())) co_return;
    currentWord = gameManager->listWords[static_cast<size_t>(indexCurrentWord)];
    Caterpillar* c = CurrentCaterpillar();
    if (!c) co_return;
    c->gameObject()->SetActive(true);
    SetCaterpillarChunk(c, GetFirstChunk(currentWord->Text()), TagDragAndDrop);
    // Every drop comes to the same handler, unlike level 1 where the zone itself names the good or
    // wrong one.
    if (ScriptDropZone* zone = ZoneOf(c)) zone->functionOnDrop = "OnCaterpillarDrop";
    // Leaves already eaten are no longer in Leafs, so only those still in play learn of the new
    // caterpillar.
    for (auto& leaf : Leafs)
        if (auto* dnd = leaf ? leaf->GetComponent<DnDPlayAnimation>() : nullptr) dnd->AddCharacter(c->gameObject());
    // Interaction may have been switched while it was hidden.
    SetColliderEnabled(c->gameObject(), !Won());
    if (!first) AdviceTalk();
}

void Exercise6Level2::OnCaterpillarDrop(vl::GameObject* caterpillar) {
    auto* c = caterpillar ? caterpillar->GetComponent<Caterpillar>() : nullptr;
    vl::GameObject* leaf = LinkedLeaf(c);
    if (!leaf || !currentWord) return;
    // The chunk's text decides, not which leaf it is: if two words share a second chunk, either of
    // their leaves is right.
    if (LeafChunk(leaf) == GetSecondChunk(currentWord->Text())) GoodDrop(c, leaf);
    else WrongDrop(c, leaf);
}

void Exercise6Level2::GoodDrop(Caterpillar* c, vl::GameObject* leaf) {
    ForceScenarioTerminate();
    RightAnswer();
    const std::string word = currentWord->Text();
    c->SetText(std::vector<std::string>{GetFirstChunk(word), GetSecondChunk(word)});
    ScaleLeaf(leaf, 0.f, scaleTime);
    // The leaf travels to the snap point in the same time as it shrinks, so both end together.
    if (c->SnapTransform) vl::Tween::MoveTo(leaf, c->SnapTransform->transform()->position(), scaleTime);
    // An eaten leaf is gone: it is no longer brought back with the others.
    Leafs.erase(std::remove_if(Leafs.begin(), Leafs.end(), [&](const vl::Ref<vl::GameObject>& l) { return l.get() == leaf; }),
                Leafs.end());
    eating_ = c;
    // Added before Eat, since the event comes without a wait when the eat clip is missing.
    c->onEatAnimComplete.Add(this, &Exercise6Level2::OnEatAnimComplete);
    c->Eat(leaf);
}

void Exercise6Level2::OnEatAnimComplete(vl::GameObject* fed) {
    vl::Ref<Caterpillar> c = eating_;
    eating_ = nullptr;
    if (c) c->onEatAnimComplete.Remove(this, &Exercise6Level2::OnEatAnimComplete);
    // Only now is the leaf switched off; it had to stay active while it shrank and moved.
    if (fed) fed->SetActive(false);
    // With three words, index 2 is the last and completes the level. A missing game manager
    // completes it too.
    if (!gameManager || indexCurrentWord >= static_cast<int>(gameManager->listWords.size()) - 1) {
        Complete();
        return;
    }
    // The index moves on before the pause, while currentWord changes only after it. For those 3 s
    // CurrentCaterpillar already gives the next, still hidden caterpillar.
    ++indexCurrentWord;
    StartRoutine(InitNewCaterpillar(false), "InitNewCaterpillar");
}

void Exercise6Level2::WrongDrop(Caterpillar* c, vl::GameObject* leafObject) {
    goWrongDrop = c->gameObject();
    WrongAnswer();
    // The index and the word stay, so the same caterpillar waits for another leaf.
    SpitBack(c, leafObject, scaleTime);
}

void Exercise6Level2::Unlink() {
    // Goes through the leaves left in play, not through the drop zones as level 1 does.
    for (auto& leaf : Leafs) UnlinkLeaf(leaf.get());
}

void Exercise6Level2::SwitchInteraction(bool enabled) {
    EnabledCharacterInteraction(enabled);
    SwitchColliders(Leafs, enabled);
    // Only the current caterpillar is switched. InitNewCaterpillar sets the collider of a later
    // one when it comes out.
    if (Caterpillar* c = CurrentCaterpillar()) SetColliderEnabled(c->gameObject(), enabled);
}
