/*
 * Lays a level out as shuffled first chunks on caterpillars and second chunks on leaves, then asks
 * for its words one at a time. A drop comes in through OnCaterpillarDrop, which judges the leaf
 * against CurrentWord and either feeds the caterpillar or has the leaf spat back. A good drop
 * switches interaction off; the "NextStep" event switches it on again and moves to the next word
 * or ends the level. CurrentWordIndex counts from 1 and stays 0 until InitializeLevel has found
 * words.
 */
#include "exercises/ex6/Exercise6Level3.h"

#include "interaction/ScenarioPlayer.h"
#include "interaction/ScriptDropZone.h"
#include "learner/WordProvider.h"
#include "learner/WordText.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "server/TovrinAnalytics.h"
#include "services/Utils.h"

VL_COMPONENT(Exercise6Level3)

void Exercise6Level3::Describe(vl::Describer<Exercise6Level3>& d) {
    d.base<Exercise6LevelManager>();
    d.field("Caterpillars", &Exercise6Level3::Caterpillars);
    d.field("Leafs", &Exercise6Level3::Leafs);
    d.field("scaleTime", &Exercise6Level3::scaleTime);
    d.field("TagDragAndDrop", &Exercise6Level3::TagDragAndDrop);
    d.message("OnCaterpillarDrop", &Exercise6Level3::OnCaterpillarDrop);
    d.message("NextWord", &Exercise6Level3::NextWord);
}

std::string Exercise6Level3::CurrentText() const { return CurrentWord ? CurrentWord->Text() : SelectedWordText(); }

void Exercise6Level3::PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) {
    if (!p_ActionEvent) return;
    if (p_ActionEvent->valueField() == "NextStep") {
        p_ActionEvent->isFinished = true;
        CheckLevelCompletion();
        return;
    }
    const std::string word = CurrentText();
    // Word events are tried first because the base handler marks whatever it gets as finished: a
    // "word" action sent there would end unspoken.
    if (PlayWordEvent(p_ActionEvent, word, GetTwoFirstChunk(word), GetSecondChunk(word))) return;
    Exercise6LevelManager::PlayEvent(p_ActionEvent);
}

void Exercise6Level3::InitializeLevel() {
    Exercise6LevelManager::InitializeLevel();
    Utils::Shuffle(Caterpillars);
    if (!gameManager || !levelInfo) return;
    WordDataList& list = TakeWords(Caterpillars.size());
    if (WordProvider* words = WordProvider::Shared()) words->PrintListContent(list);
    // TakeWords cut the words to the caterpillars and this cuts the caterpillars to the words, so
    // both counts are equal and texts[i] stays in range below.
    HideSurplus(Caterpillars, list.size());
    if (list.empty()) {
        HideSurplus(Leafs, 0);
        NothingToPlay("Exercise6Level3");
        return;
    }
    // Shuffled as a copy, since listWords must keep the order in which ActivateWord asks the
    // words.
    std::vector<std::string> texts;
    for (const auto& w : list) texts.push_back(w->Text());
    Utils::Shuffle(texts);
    // The zones' drop function ("OnCaterpillarDrop") is the template's.
    for (size_t i = 0; i < Caterpillars.size(); ++i) SetCaterpillarChunk(Caterpillars[i].get(), GetFirstChunk(texts[i]), TagDragAndDrop);
    for (size_t i = 0; i < Leafs.size() && i < texts.size(); ++i) SetLeafChunk(Leafs[i].get(), GetSecondChunk(texts[i]), TagDragAndDrop);
    HideSurplus(Leafs, texts.size());
    LogLayout("Exercise6Level3", Caterpillars, Leafs);
    TovrinAnalytics::Shared().SendMetric(2, 1);
    ++CurrentWordIndex;
    ActivateWord(CurrentWordIndex);
}

void Exercise6Level3::ActivateWord(int number) {
    // A number outside the list leaves CurrentWord as it was: with three words, 4 keeps the third.
    if (!gameManager || number < 1 || number > static_cast<int>(gameManager->listWords.size())) return;
    CurrentWord = gameManager->listWords[static_cast<size_t>(number - 1)];
    vl::Log::Info("Exercise6Level3 :: ActivateWord :: " + CurrentWord->Text());
}

void Exercise6Level3::NextWord() {
    ++CurrentWordIndex;
    ActivateWord(CurrentWordIndex);
}

// With both chunk sizes at 1, "moto" accepts only "o" dropped on "m". The length test refuses a
// one-letter word, whose empty second chunk would otherwise equal that of a blank leaf.
bool Exercise6Level3::IsAMatch(const std::string& consonant, const std::string& vowel) const {
    if (!CurrentWord) return false;
    const std::string text = CurrentWord->Text();
    // The caterpillar shows the first chunk, so that is what a leaf must meet.
    return GetFirstChunk(text) == consonant && WordText::Length(text) > 1 && GetSecondChunk(text) == vowel;
}

void Exercise6Level3::OnCaterpillarDrop(vl::GameObject* caterpillar) {
    auto* c = caterpillar ? caterpillar->GetComponent<Caterpillar>() : nullptr;
    // LinkedLeaf gives null for a null caterpillar, so past the next check c can be used too.
    vl::GameObject* leaf = LinkedLeaf(c);
    if (!leaf) return;
    const std::string consonant = c->Text;
    const std::string vowel = LeafChunk(leaf);
    if (IsAMatch(consonant, vowel)) OnGoodDrop(c, leaf, consonant, vowel);
    else OnWrongDrop(c, leaf);
}

void Exercise6Level3::OnGoodDrop(Caterpillar* c, vl::GameObject* leaf, const std::string& consonant,
                                 const std::string& vowel) {
    RightAnswer();
    c->SetText(std::vector<std::string>{consonant, vowel});
    // The leaf only shrinks and stays linked to the zone, which is how CheckLevelCompletion knows
    // that this caterpillar has been fed.
    ScaleLeaf(leaf, 0.f, scaleTime);
    if (c->SnapTransform) vl::Tween::MoveTo(leaf, c->SnapTransform->transform()->position(), scaleTime);
    EnabledInteraction(false);
    c->Eat(leaf);
}

void Exercise6Level3::OnWrongDrop(Caterpillar* c, vl::GameObject* leafObject) {
    goWrongDrop = c->gameObject();
    WrongAnswer();
    // SpitBack runs this last, once the leaf is unlinked, and not at all if the level has gone, so
    // the captured this is still alive.
    SpitBack(c, leafObject, scaleTime, [this] { EnabledInteraction(true); });
}

void Exercise6Level3::CheckLevelCompletion() {
    EnabledInteraction(true);
    if (IsFinished) return;
    // Empty entries in the list are passed over and do not hold up the end.
    bool allFed = true;
    for (const auto& c : Caterpillars)
        if (c && !LinkedLeaf(c.get())) allFed = false;
    if (allFed) {
        IsFinished = true;
        EnabledInteraction(false);
        Complete();
        return;
    }
    ++CurrentWordIndex;
    ActivateWord(CurrentWordIndex);
    if (scenarioPlayer) scenarioPlayer->PlayScenario(talkIntro, kTagIntro);
}

void Exercise6Level3::SwitchInteraction(bool enabled) {
    EnabledCharacterInteraction(enabled);
    SwitchColliders(Leafs, enabled);
    SwitchColliders(Caterpillars, enabled);
}
