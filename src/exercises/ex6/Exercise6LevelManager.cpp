/*
 * Holds what the levels of exercise 6 share: cutting a word into chunks, putting chunks on leaves
 * and caterpillars, answering the talk's events and undoing a wrong drop. The chunk sizes come
 * from the shared WordProvider on each call, so the sign, the layout and the matching cut a word
 * alike. A level fills gameManager->listWords through TakeWords, trims its objects with
 * HideSurplus, sets the chunks and then reads drops back through LinkedLeaf and LeafChunk.
 * SpitBack works over time and finishes in a callback.
 */
#include "exercises/ex6/Exercise6LevelManager.h"

#include <algorithm>
#include <cstdio>

#include "interaction/ScriptDragAndDrop.h"
#include "interaction/ScriptDropZone.h"
#include "interaction/ScriptHandleWordData.h"
#include "learner/WordProvider.h"
#include "learner/WordText.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace {
// Without a word provider each chunk is one letter long.
size_t FirstSize() {
    WordProvider* words = WordProvider::Shared();
    return static_cast<size_t>(words ? words->ex6FirstChunkSize : 1);
}
size_t SecondSize() {
    WordProvider* words = WordProvider::Shared();
    return static_cast<size_t>(words ? words->ex6SecondChunkSize : 1);
}
}  // namespace

// The action is finished whatever its value, so a level must pick out its own events before it
// calls this.
void Exercise6LevelManager::PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) {
    if (!p_ActionEvent) return;
    const std::string& value = p_ActionEvent->valueField();
    if (value == "ShowSign") ShowSign();
    else if (value == "HideSign") HideSign();
    else Verbose("Exercise6LevelManager :: PlayEvent :: nothing to do for " + value);
    p_ActionEvent->isFinished = true;
}

void Exercise6LevelManager::AnimEnd(int animId) {
    Verbose("Exercise6LevelManager :: AnimEnd " + std::to_string(animId));
    // Only id 4 leads on to the next level; the end of another animation is just logged.
    if (animId == 4 && gameManager) gameManager->GotoNextLevel();
}

void Exercise6LevelManager::ShowSign() {
    if (gameManager && gameManager->sign) gameManager->sign->MoveDown(false);
}

void Exercise6LevelManager::HideSign() {
    if (gameManager && gameManager->sign) gameManager->sign->MoveUp(false);
}

void Exercise6LevelManager::SetSignText(const std::string& word) {
    if (!gameManager || !gameManager->sign) return;
    // With sizes 1 and 1, k is 2 and "moto" shows "mo" in green followed by a plain "to".
    const size_t k = FirstSize() + SecondSize();
    std::string shown = "<color=#409E43>" + WordText::Substring(word, 0, k) + "</color>" +
                        WordText::Substring(word, k, WordText::Length(word));
    // A tap on the sign says the word, not its colour markup.
    gameManager->sign->SetText(shown, &word);
}

std::string Exercise6LevelManager::GetFirstChunk(const std::string& word) {
    // A word too short for the whole chunk gives an empty string and not a shorter chunk.
    if (WordText::Length(word) < FirstSize()) return "";
    return WordText::Substring(word, 0, FirstSize());
}

std::string Exercise6LevelManager::GetSecondChunk(const std::string& word) {
    // Both chunks must fit: with sizes 1 and 2, "mot" gives "ot" but "mo" gives an empty string,
    // though one letter is left.
    if (WordText::Length(word) < FirstSize() + SecondSize()) return "";
    return WordText::Substring(word, FirstSize(), SecondSize());
}

std::string Exercise6LevelManager::GetTwoFirstChunk(const std::string& word) {
    return GetFirstChunk(word) + GetSecondChunk(word);
}

// The action must not be null. True means the event was taken, not that it is over: a clip to be
// spoken goes to the WaitPlaySound routine with its action still open.
bool Exercise6LevelManager::PlayWordEvent(const std::shared_ptr<ActionData>& action, const std::string& word,
                                          const std::string& syllab, const std::string& vowel) {
    const std::string& value = action->valueField();
    std::string clip;
    if (value == "SetSignText") {
        SetSignText(word);
        action->isFinished = true;
        return true;
    }
    if (value == "word") clip = word;
    else if (value == "syllab") clip = syllab;
    else if (value == "vowel") clip = vowel;
    else return false;
    // A word without a second chunk gets here on "vowel". The action is finished at once, so the
    // talk does not wait for a sound that is never started.
    if (clip.empty()) {
        vl::Log::Warning("Exercise6LevelManager :: PlayEvent :: nothing to say for " + value);
        action->isFinished = true;
        return true;
    }
    StartRoutine(WaitPlaySound(action, clip));
    return true;
}

void Exercise6LevelManager::SetLeafChunk(vl::GameObject* leaf, const std::string& chunk, int tag) {
    if (!leaf) return;
    if (auto* holder = leaf->GetComponent<ScriptHandleWordData>())
        holder->SetWordData(std::make_shared<WordData>(chunk, std::nullopt), true);
    if (auto* drag = leaf->GetComponent<ScriptDragAndDrop>()) drag->tagDragAndDrop = tag;
}

std::string Exercise6LevelManager::LeafChunk(vl::GameObject* leaf) {
    auto* holder = leaf ? leaf->GetComponent<ScriptHandleWordData>() : nullptr;
    return holder && holder->wordData ? holder->wordData->Text() : std::string();
}

void Exercise6LevelManager::SetCaterpillarChunk(Caterpillar* caterpillar, const std::string& chunk, int tag) {
    if (!caterpillar) return;
    caterpillar->SetText(std::vector<std::string>{chunk});
    if (auto* holder = caterpillar->GetComponent<ScriptHandleWordData>())
        holder->SetWordData(std::make_shared<WordData>(chunk, std::nullopt), false);
    // The zone reports to this level's own object, so this function needs an instance where
    // SetLeafChunk can be static.
    if (auto* zone = ZoneOf(caterpillar)) {
        zone->tagDragAndDrop = tag;
        zone->target = gameObject();
    }
}

ScriptDropZone* Exercise6LevelManager::ZoneOf(const Caterpillar* caterpillar) {
    return caterpillar ? caterpillar->GetComponent<ScriptDropZone>() : nullptr;
}

// Null covers three cases alike: no caterpillar, no zone on it, or a zone holding nothing.
vl::GameObject* Exercise6LevelManager::LinkedLeaf(const Caterpillar* caterpillar) {
    ScriptDropZone* zone = ZoneOf(caterpillar);
    return zone ? zone->GetObjectLinked() : nullptr;
}

void Exercise6LevelManager::UnlinkLeaf(vl::GameObject* leaf) {
    if (auto* drag = leaf ? leaf->GetComponent<ScriptDragAndDrop>() : nullptr) drag->Unlink(true, false);
}

void Exercise6LevelManager::ScaleLeaf(vl::GameObject* leaf, float scale, float time) {
    if (leaf) vl::Tween::ScaleTo(leaf, vl::Vector3(scale, scale, scale), time);
}

// The caterpillar must not be null, as Spit is called on it directly. Level, leaf and caterpillar
// are held as vl::Ref because the callback comes later and each may have gone by then; the helpers
// it calls put up with a null leaf or caterpillar.
void Exercise6LevelManager::SpitBack(Caterpillar* caterpillar, vl::GameObject* leafObject, float time,
                                     std::function<void()> then) {
    vl::Ref<vl::GameObject> leaf = leafObject;
    ScaleLeaf(leafObject, 0.f, time);
    vl::Ref<Exercise6LevelManager> self(this);
    vl::Ref<Caterpillar> fed(caterpillar);
    caterpillar->Spit(leafObject, [self, leaf, fed, time, then] {
        if (!self) return;
        self->ScaleLeaf(leaf.get(), 1.f, time);
        UnlinkLeaf(leaf.get());
        // The link is undone on the zone as well as on the leaf: a zone still holding the leaf
        // would make LinkedLeaf report the caterpillar as fed.
        if (ScriptDropZone* zone = ZoneOf(fed.get())) zone->UnlinkObject();
        if (then) then();
    });
}

void Exercise6LevelManager::HideSurplus(std::vector<vl::Ref<Caterpillar>>& list, size_t kept) {
    for (size_t i = kept; i < list.size(); ++i)
        if (list[i]) list[i]->gameObject()->SetActive(false);
    // The list is only ever shortened: with three caterpillars and two words the last is hidden
    // and dropped, while a larger `kept` must not add empty entries.
    if (list.size() > kept) list.resize(kept);
}

// Leaves follow the same rule; a `kept` of 0 hides them all, as Exercise6Level3 does when it has
// no words.
void Exercise6LevelManager::HideSurplus(std::vector<vl::Ref<vl::GameObject>>& list, size_t kept) {
    for (size_t i = kept; i < list.size(); ++i)
        if (list[i]) list[i]->SetActive(false);
    if (list.size() > kept) list.resize(kept);
}

void Exercise6LevelManager::SwitchColliders(const std::vector<vl::Ref<Caterpillar>>& list, bool enabled) {
    for (const auto& c : list)
        if (c) SetColliderEnabled(c->gameObject(), enabled);
}

void Exercise6LevelManager::SwitchColliders(const std::vector<vl::Ref<vl::GameObject>>& list, bool enabled) {
    for (const auto& go : list) SetColliderEnabled(go.get(), enabled);
}

std::string Exercise6LevelManager::SelectedWordText() {
    WordProvider* words = WordProvider::Shared();
    WordDataPtr word = words ? words->wordSelected() : nullptr;
    return word ? word->Text() : std::string();
}

void Exercise6LevelManager::LogLayout(const char* level, const std::vector<vl::Ref<Caterpillar>>& caterpillars,
                                      const std::vector<vl::Ref<vl::GameObject>>& leaves) {
    // Empty references are passed on as null pointers, which the other overload skips.
    std::vector<Caterpillar*> order;
    for (auto& c : caterpillars) order.push_back(c.get());
    std::vector<vl::GameObject*> shown;
    for (auto& l : leaves) shown.push_back(l.get());
    LogLayout(level, order, shown);
}

// Needs gameManager and levelInfo, which the caller checks first. The result is the manager's own
// listWords and not a copy, so cutting it here also limits the words that can be asked later.
WordDataList& Exercise6LevelManager::TakeWords(size_t most) {
    WordProvider* words = WordProvider::Shared();
    WordDataList& list = gameManager->listWords;
    list = words ? words->GetWordsExercise6(levelInfo->number) : WordDataList{};
    if (list.size() > most) list.resize(most);
    return list;
}

void Exercise6LevelManager::LogLayout(const char* level, const std::vector<Caterpillar*>& caterpillars,
                                      const std::vector<vl::GameObject*>& leaves) {
    auto x = [](vl::GameObject* go) { return go->transform()->position().x; };
    auto place = [&](const std::string& text, vl::GameObject* go) {
        char at[32];
        std::snprintf(at, sizeof at, "@%.1f", static_cast<double>(x(go)));
        return text + at;
    };
    std::vector<std::pair<float, std::string>> row;
    for (Caterpillar* c : caterpillars)
        if (c) row.emplace_back(x(c->gameObject()), place(c->Text.empty() ? "?" : c->Text, c->gameObject()));
    std::sort(row.begin(), row.end());
    std::string line = std::string(level) + " :: layout :";
    for (auto& [_, text] : row) line += " " + text;
    // The same row is used again for the leaves, so the caterpillars must be cleared out first.
    row.clear();
    for (vl::GameObject* leaf : leaves)
        if (leaf) row.emplace_back(x(leaf), place(LeafChunk(leaf), leaf));
    std::sort(row.begin(), row.end());
    line += " /";
    for (auto& [_, text] : row) line += " " + text;
    line += " /";
    if (gameManager)
        for (const auto& w : gameManager->listWords) line += " " + w->Text();
    vl::Log::Info(line);
}

// Completing here keeps an empty level from waiting for an answer that cannot come.
void Exercise6LevelManager::NothingToPlay(const char* level) {
    vl::Log::Error(std::string(level) + " :: InitializeLevel :: no word to play with");
    Complete();
}
