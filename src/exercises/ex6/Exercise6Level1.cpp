/*
 * Plays the words one by one with a single leaf. InitializeLevel deals the first chunks to the
 * caterpillars, and SetConsonnant points each drop zone at OnGoodDrop or OnWrongDrop, so the drop
 * is judged before it happens. After a good drop the eat event either completes the level or
 * starts StartNextLeaf, which advances the word, removes the fed caterpillar and sets the zones
 * again. A wrong drop keeps the word and brings the leaf back. indexCurrentWord and currentWord
 * must change together.
 */
#include "exercises/ex6/Exercise6Level1.h"

#include <algorithm>

#include "interaction/DnDPlayAnimation.h"
#include "interaction/SceneManager.h"
#include "interaction/ScriptDropZone.h"
#include "learner/AccountManager.h"
#include "learner/WordProvider.h"
#include "learner/WordText.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/device/Analytics.h"
#include "services/Utils.h"

VL_COMPONENT(Exercise6Level1)

void Exercise6Level1::Describe(vl::Describer<Exercise6Level1>& d) {
    d.base<Exercise6LevelManager>();
    d.field("Caterpillars", &Exercise6Level1::Caterpillars);
    d.field("Leaf", &Exercise6Level1::Leaf);
    d.field("scaleTime", &Exercise6Level1::scaleTime);
    d.field("DragAndDropTag", &Exercise6Level1::DragAndDropTag);
    d.message("OnGoodDrop", &Exercise6Level1::OnGoodDrop);
    d.message("OnWrongDrop", &Exercise6Level1::OnWrongDrop);
}

std::string Exercise6Level1::CurrentText() const { return currentWord ? currentWord->Text() : SelectedWordText(); }

// Three words give 2 and an empty list gives -1; without a game manager the answer is 0.
int Exercise6Level1::LastIndex() const {
    return gameManager ? static_cast<int>(gameManager->listWords.size()) - 1 : 0;
}

void Exercise6Level1::PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) {
    if (!p_ActionEvent) return;
    const std::string word = CurrentText();
    // The base class sees only the events that PlayWordEvent does not take.
    if (PlayWordEvent(p_ActionEvent, word, WordText::Substring(word, 0, 2), WordText::CharacterAt(word, 1))) return;
    Exercise6LevelManager::PlayEvent(p_ActionEvent);
}

void Exercise6Level1::InitializeLevel() {
    Exercise6LevelManager::InitializeLevel();
    if (!gameManager || !levelInfo) return;
    WordDataList& list = TakeWords(Caterpillars.size());
    WordProvider* words = WordProvider::Shared();
    Utils::Shuffle(Caterpillars);
    HideSurplus(Caterpillars, list.size());
    if (Leaf)
        if (auto* dnd = Leaf->GetComponent<DnDPlayAnimation>()) {
            // Removing before adding keeps a caterpillar from being listed twice if the leaf
            // already knew it.
            for (auto& c : Caterpillars) dnd->RemoveCharacter(c ? c->gameObject() : nullptr);
            for (auto& c : Caterpillars) dnd->AddCharacter(c ? c->gameObject() : nullptr);
        }
    // Must come before the list is indexed below.
    if (list.empty()) {
        if (Leaf) Leaf->SetActive(false);
        NothingToPlay("Exercise6Level1");
        return;
    }
    currentWord = list[static_cast<size_t>(indexCurrentWord)];

    std::vector<std::string> texts;
    for (const auto& w : list) texts.push_back(w->Text());
    // Only this copy of the texts is shuffled; the list keeps its order, which is the order of
    // play.
    Utils::Shuffle(texts);
    // The texts are read at the caterpillar's index, so by now there must be no more caterpillars
    // than words.
    for (size_t i = 0; i < Caterpillars.size(); ++i) SetCaterpillarChunk(Caterpillars[i].get(), GetFirstChunk(texts[i]), DragAndDropTag);

    std::vector<std::string> vowels = words->GetVowelsExercise6(levelInfo->number);
    // The leaf shows the first vowel given for this level number, or the current word's second
    // chunk when there is none.
    SetLeafChunk(Leaf.get(), vowels.empty() ? GetSecondChunk(currentWord->Text()) : vowels.front(), DragAndDropTag);
    // StartNextLeaf puts the leaf back here after it has been dropped elsewhere.
    if (Leaf) leafPosition = Leaf->transform()->position();
    WordDataPtr selected = words->wordSelected();
    SetConsonnant(GetFirstChunk(selected ? selected->Text() : currentWord->Text()));
    LogLayout("Exercise6Level1", Caterpillars, {Leaf});
    vl::Analytics::LogEvent(SceneManager::CurrentSceneName() + " Playing with word : " + WordText::Lower(currentWord->Text()) +
                            " From " + AccountManager::Shared().openedGameFrom);
}

// Compares with the text each caterpillar already shows, so the chunks must be set first. It runs
// again for each new word, since another caterpillar becomes the right one.
void Exercise6Level1::SetConsonnant(const std::string& letter) {
    for (auto& c : Caterpillars) {
        ScriptDropZone* zone = ZoneOf(c.get());
        if (!zone) continue;
        zone->tagDragAndDrop = DragAndDropTag;
        zone->functionOnDrop = c->Text == letter ? "OnGoodDrop" : "OnWrongDrop";
    }
}

void Exercise6Level1::OnGoodDrop(vl::GameObject* caterpillar) {
    auto* c = caterpillar ? caterpillar->GetComponent<Caterpillar>() : nullptr;
    if (!c || !currentWord) return;
    const std::string word = currentWord->Text();
    c->SetText(std::vector<std::string>{GetFirstChunk(word), GetSecondChunk(word)});
    ScaleLeaf(LinkedLeaf(c), 0.f, scaleTime);
    eating_ = c;
    // The handler and eating_ are set before Eat, because without an eat clip the event is raised
    // with no wait.
    c->onEatAnimComplete.Add(this, &Exercise6Level1::OnEatAnimComplete);
    c->Eat(LinkedLeaf(c));
    ForceScenarioTerminate();
    RightAnswer();
}

void Exercise6Level1::OnEatAnimComplete(vl::GameObject*) {
    vl::Ref<Caterpillar> fed = eating_;
    eating_ = nullptr;
    // Each meal adds the handler anew, so it is taken off here; otherwise a caterpillar would keep
    // a stale one.
    if (fed) fed->onEatAnimComplete.Remove(this, &Exercise6Level1::OnEatAnimComplete);
    // With three words, indexes 0 and 1 go on to the next leaf and index 2 completes the level.
    if (indexCurrentWord >= LastIndex()) {
        Complete();
        return;
    }
    StartRoutine(StartNextLeaf(fed), "StartNextLeaf");
}

vl::Routine Exercise6Level1::StartNextLeaf(vl::Ref<Caterpillar> fed) {
    co_await vl::Wait(3.f);
    // Checked again after the pause, since the game manager or its list may have changed
    // meanwhile.
    if (!gameManager || indexCurrentWord + 1 >= static_cast<int>(gameManager->listWords.size())) co_return;
    ++indexCurrentWord;
    currentWord = gameManager->listWords[static_cast<size_t>(indexCurrentWord)];
    // The leaf is looked up through the caterpillar's link, so this must come before Unlink.
    vl::GameObject* leaf = fed ? LinkedLeaf(fed.get()) : Leaf.get();
    if (leaf) {
        leaf->transform()->SetPosition(leafPosition);
        ScaleLeaf(leaf, 1.f, scaleTime);
    }
    // Unlink walks Caterpillars, so it must run while the fed one is still in the list; erased
    // first, its zone would keep its link.
    Unlink();
    if (fed) {
        if (ScriptDropZone* zone = ZoneOf(fed.get())) zone->SetEnabled(false);
        Caterpillars.erase(std::remove_if(Caterpillars.begin(), Caterpillars.end(),
                                          [&](const vl::Ref<Caterpillar>& c) { return c.get() == fed.get(); }),
                           Caterpillars.end());
        if (Leaf)
            if (auto* dnd = Leaf->GetComponent<DnDPlayAnimation>()) dnd->RemoveCharacter(fed->gameObject());
    }
    SetConsonnant(GetFirstChunk(currentWord->Text()));
    // The next word is said as it comes up, with the sign showing it.
    AdviceTalk();
}

void Exercise6Level1::OnWrongDrop(vl::GameObject* caterpillar) {
    auto* c = caterpillar ? caterpillar->GetComponent<Caterpillar>() : nullptr;
    if (!c) return;
    goWrongDrop = caterpillar;
    vl::Ref<vl::GameObject> leaf = LinkedLeaf(c);
    ScaleLeaf(leaf.get(), 0.f, scaleTime);
    LevelBase::WrongAnswer();
    vl::Ref<Exercise6Level1> self(this);
    // The callback runs after the spit clip, so it holds references and checks that the level
    // still exists. The word index is untouched and the same word is tried again.
    c->Spit(leaf.get(), [self, leaf] {
        if (!self) return;
        self->ScaleLeaf(leaf.get(), 1.f, self->scaleTime);
        self->Unlink();
    });
}

void Exercise6Level1::Unlink() {
    for (auto& c : Caterpillars) {
        ScriptDropZone* zone = ZoneOf(c.get());
        if (!zone || !zone->GetObjectLinked()) continue;
        // The leaf is read from the zone, so it is released before the zone lets go of it.
        UnlinkLeaf(zone->GetObjectLinked());
        zone->UnlinkObject();
    }
}

void Exercise6Level1::SwitchInteraction(bool enabled) {
    EnabledCharacterInteraction(enabled);
    // Fed caterpillars have left the list, so switching interaction back on does not bring them
    // back into play.
    SwitchColliders(Caterpillars, enabled);
    SetColliderEnabled(Leaf.get(), enabled);
}
