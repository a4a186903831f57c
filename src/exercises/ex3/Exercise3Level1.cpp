/*
 * Builds one gapped word object per word, lets a single vowel sticker fill them in turn, and ends
 * by lining the words up and reading them. Intro prepares everything before it starts the talk,
 * since the talk's events use the vowel and the example text. Each word reports through
 * OnWordMatched to CheckEndConditions, which either brings the vowel back or starts
 * ShowEndStickers, then ReadWords, then Complete. The example panel lives only during the intro,
 * and IntroEnd removes it. The second component cuts a talk short when the child presses the
 * object it sits on.
 */
#include "exercises/ex3/Exercise3Level1.h"

#include "exercises/ex3/Exercise3Word.h"
#include "interaction/ScenarioPlayer.h"
#include "interaction/SceneManager.h"
#include "learner/AccountManager.h"
#include "learner/WordProvider.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Tween.h"
#include "platform/core/Transform.h"
#include "platform/device/Analytics.h"
#include "platform/render/TextMesh.h"
#include "services/AppSettings.h"
#include "services/Utils.h"
#include "services/VelloramUtils.h"

VL_COMPONENT(Exercise3Level1)
VL_COMPONENT(Exercise3StopTalkingOnDrag)

void Exercise3Level1::Describe(vl::Describer<Exercise3Level1>& d) {
    d.base<Exercise3Level>();
    d.field("m_DraguableVowel", &Exercise3Level1::m_DraguableVowel);
    d.field("m_ExampleWord", &Exercise3Level1::m_ExampleWord);
    d.field("m_WordPrefab", &Exercise3Level1::m_WordPrefab);
    d.field("m_WordsAnchor", &Exercise3Level1::m_WordsAnchor);
    d.field("m_EndZone", &Exercise3Level1::m_EndZone);
    d.field("m_IntroTalks", &Exercise3Level1::m_IntroTalks);
    d.field("m_IntroExampleWords", &Exercise3Level1::m_IntroExampleWords);
    d.field("endStickersSpeed", &Exercise3Level1::endStickersSpeed);
    d.field("PlayAnimRead", &Exercise3Level1::PlayAnimRead);
    d.message("EndTalk", &Exercise3Level1::EndTalk);
}

namespace {
// The vowel's place in the exercise's vowel list, or -1.
int VowelIndex(const std::string& vowel) {
    // The position found here also indexes m_IntroTalks and m_IntroExampleWords, so both lists
    // must follow the order of this one.
    std::vector<std::string> vowels = WordProvider::GetListVowel();
    for (size_t k = 0; k < vowels.size(); ++k)
        if (vowels[k] == vowel) return static_cast<int>(k);
    return -1;
}

// Restarts a clip forwards or backwards. A clip 2 long played at speed -1 starts at time 2 and
// runs back to 0. An object without an animation or without that clip is left alone.
void PlayClip(vl::GameObject* go, const std::string& clip, float speed) {
    if (!go || clip.empty()) return;
    auto* anim = go->GetComponentInChildren<vl::Animation>(true);
    if (!anim || !anim->GetState(clip)) return;
    vl::AnimationState* s = anim->GetState(clip);
    anim->Stop(clip);
    s->speed = speed;
    // Set between Stop and Play, so the clip starts from this end and not from where it last
    // stood.
    s->time = speed < 0 ? s->length() : 0.f;
    anim->Play(clip);
}
}  // namespace

// Null when there is no vowel object or it cannot be dragged, so callers test the result.
ScriptDragAndDrop* Exercise3Level1::Sticker() const {
    return m_DraguableVowel ? m_DraguableVowel->GetComponent<ScriptDragAndDrop>() : nullptr;
}

void Exercise3Level1::Intro() {
    if (Inert()) return;
    EnabledInteraction(true);
    EnabledCharacterInteraction(true);
    PlaceAlongTheRow(1.1f);
    if (!gameManager || gameManager->selection.empty()) {
        vl::Log::Error("Exercise3Level1 :: gameManager.selection (null or empty)");
        return;
    }
    vowel = gameManager->selection[0];
    // A reference to the manager's list, which InstantiateWords and ReadWords read afterwards.
    WordDataList& words = gameManager->listWords;
    words = WordProvider::Shared()->GetWordsExercise3(vowel, levelInfo ? levelInfo->number : 1);
    if (words.empty()) {
        vl::Log::Error("Exercise3Level1 :: gameManager.listWords (null or empty)");
        return;
    }
    // The order is fixed from here on: ReadWords pairs the word objects with this list by
    // position, so a later reshuffle would make them say other words.
    Utils::Shuffle(words);
    InstantiateWords();
    if (m_DraguableVowel) {
        if (auto* mesh = m_DraguableVowel->GetComponentInChildren<vl::TextMesh>(true)) mesh->text = vowel;
        SetWordData(m_DraguableVowel.get(), std::make_shared<WordData>(vowel, std::nullopt), true);
    }
    int k = VowelIndex(vowel);
    // If the vowel is third in the list, k is 2 and the third example key is looked up. An unknown
    // vowel or a key without text leaves m_ExampleWordStr unchanged.
    if (k >= 0 && k < static_cast<int>(m_IntroExampleWords.size())) {
        auto found = AppSettings::specificText().find(m_IntroExampleWords[static_cast<size_t>(k)]);
        if (found != AppSettings::specificText().end())
            m_ExampleWordStr = VelloramUtils::HighlightSubText(found->second, vowel, false);
    }
    vl::Analytics::LogEvent(SceneManager::CurrentSceneName() + " Playing with vowel : " + vowel + " From " +
                            AccountManager::Shared().openedGameFrom);
    // Comes last, once the words, the vowel sticker and the example text are ready for the talk.
    // The error returns above leave before it.
    LevelManager<Exercise3Manager>::Intro();
}

// Expects listWords to be filled. With 5 words and 4 places, the fifth object is created and
// hidden, and CheckEndConditions then ignores it.
void Exercise3Level1::InstantiateWords() {
    const WordDataList& words = gameManager->listWords;
    if (m_WordsAnchor.size() < words.size())
        vl::Log::Error("Exercise3Level1 :: InstantiateWords :: " + std::to_string(m_WordsAnchor.size()) + " places for " +
                       std::to_string(words.size()) + " words");
    for (size_t i = 0; i < words.size(); ++i) {
        if (!m_WordPrefab) {
            vl::Log::Error("Exercise3Level1 :: InstantiateWords :: no word template");
            return;
        }
        vl::GameObject* go = vl::Object::Instantiate(*m_WordPrefab);
        if (!go) continue;
        // Added before the place is checked, so that hidden words also keep their position in the
        // list.
        m_WordList.push_back(go);
        if (i >= m_WordsAnchor.size() || !m_WordsAnchor[i]) {
            // Nowhere to show it: it can never be filled, so it does not hold the level.
            go->SetActive(false);
            continue;
        }
        go->transform()->SetPosition(m_WordsAnchor[i]->transform()->position());
        go->transform()->SetParent(transform(), true);
        if (auto* word = go->GetComponent<Exercise3Word>()) word->InitWithWordData(words[i], vowel);
    }
    // Has to follow the loop, because it subscribes only to the words already in m_WordList.
    EnableEventListeners(true);
}

void Exercise3Level1::EnableEventListeners(bool p_Enabled) {
    // Makes a repeated call harmless: without it a word could hold the handler twice and run the
    // check twice for one match.
    if (p_Enabled == listening_) return;
    listening_ = p_Enabled;
    for (auto& go : m_WordList) {
        auto* word = go ? go->GetComponent<Exercise3Word>() : nullptr;
        if (!word) continue;
        if (p_Enabled) word->OnWordMatched.Add(this, &Exercise3Level1::CheckEndConditions);
        else word->OnWordMatched.Remove(this, &Exercise3Level1::CheckEndConditions);
    }
}

// Runs at each match. With 3 of 4 shown words matched, all becomes false and the vowel returns;
// the fourth match starts the ending.
void Exercise3Level1::CheckEndConditions() {
    if (ending_) return;
    bool all = true;
    for (auto& go : m_WordList) {
        if (!go || !go->activeSelf()) continue;
        auto* word = go->GetComponent<Exercise3Word>();
        if (!word) continue;
        // A word bounces once, at the check that first finds it matched, and not again when later
        // words are filled.
        if (word->matched && !word->animBouncePlayed) {
            word->animBouncePlayed = true;
            if (auto* anim = go->GetComponentInChildren<vl::Animation>(true); anim && !PlayAnimRead.empty()) anim->Play(PlayAnimRead);
        }
        all = all && word->matched;
    }
    if (all) {
        // Set before the routine starts, so another match event cannot launch a second ending.
        ending_ = true;
        MarkWon();
        // The reading is started from the callback, so it waits until the words have reached their
        // end places.
        StartRoutine(ShowEndStickers([this] { StartRoutine(ReadWords(), "ReadWords"); }), "ShowEndStickers");
        return;
    }
    if (!m_DraguableVowel) return;
    m_DraguableVowel->SetActive(true);
    // One sticker serves all the words, so it is detached from the word just filled before it
    // appears again for the next.
    if (auto* drag = Sticker()) drag->Unlink(true, true);
    PlayClip(m_DraguableVowel.get(), kAppearClip, 1.f);
}

vl::Routine Exercise3Level1::ShowEndStickers(std::function<void()> callback) {
    EnabledInteraction(false);
    EnabledCharacterInteraction(false);
    // From here on no match is reported while the words move and are read.
    EnableEventListeners(false);
    if (m_EndZone.size() < m_WordList.size())
        vl::Log::Error("Exercise3Level1 :: ShowEndStickers :: " + std::to_string(m_EndZone.size()) + " end places for " +
                       std::to_string(m_WordList.size()) + " words");
    for (size_t i = 0; i < m_WordList.size() && i < m_EndZone.size(); ++i) {
        if (!m_WordList[i] || !m_EndZone[i]) continue;
        vl::Vector3 to = m_EndZone[i]->transform()->position();
        vl::Vector3 from = m_WordList[i]->transform()->position();
        // Only x and y come from the end place: a word at depth 1.1 sent to (3, 1, 5) goes to (3,
        // 1, 1.1).
        vl::Tween::MoveTo(m_WordList[i].get(), vl::Vector3(to.x, to.y, from.z), endStickersSpeed).Ease(vl::Ease::InOutCubic);
    }
    if (m_DraguableVowel) m_DraguableVowel->SetActive(false);
    // endStickersSpeed is used as a duration: the wait takes the same value as the moves, so a
    // larger number makes the ending slower.
    if (endStickersSpeed > 0) co_await vl::Wait(endStickersSpeed);
    if (callback) callback();
}

vl::Routine Exercise3Level1::ReadWords() {
    // Without a host character nothing is read, and the level completes at once.
    if (!character) {
        Complete();
        co_return;
    }
    // Both lists are copied because the loop is suspended at each word and must not depend on
    // changes made meanwhile.
    const WordDataList words = gameManager ? gameManager->listWords : WordDataList{};
    std::vector<vl::Ref<vl::GameObject>> list = m_WordList;
    for (size_t i = 0; i < list.size(); ++i) {
        vl::GameObject* go = list[i].get();
        if (!go || !go->activeSelf()) continue;
        if (auto* anim = go->GetComponentInChildren<vl::Animation>(true); anim && !PlayAnimRead.empty()) anim->Play(PlayAnimRead);
        if (auto* word = go->GetComponent<Exercise3Word>()) word->Glow();
        auto* holder = go->GetComponentInChildren<ScriptHandleWordData>(true);
        // Gives the holder the complete word just before it is read, whatever it held during play.
        if (holder && i < words.size()) holder->SetWordData(words[i], false);
        co_await ReadWord(holder);
        // The pause follows the last word too, so Complete comes half a second after the final
        // reading.
        co_await vl::Wait(0.5f);
    }
    Complete();
}

vl::Routine Exercise3Level1::ReadWord(ScriptHandleWordData* wordHandler) {
    co_await Exercise3Level::ReadWord(wordHandler, "Exercise3Level1");
}

// Reached when the intro ends, when a talk is skipped or when an advice ends with the panel still
// present. A visible panel folds away by playing its appearing clip backwards, and is destroyed
// afterwards.
void Exercise3Level1::IntroEnd() {
    Exercise3Level::IntroEnd();
    if (!m_ExampleWord) return;
    if (m_ExampleWord->activeSelf()) {
        PlayClip(m_ExampleWord.get(), kAppearClip, -1.f);
        StartRoutine(DestroyExampleWord(), "DestroyExampleWord");
    } else {
        // Cut short before it was shown: nothing to fold.
        vl::Object::Destroy(m_ExampleWord.get());
    }
}

vl::Routine Exercise3Level1::DestroyExampleWord() {
    vl::Ref<vl::GameObject> panel = m_ExampleWord;
    // Stays 0 when the panel has no animation or lacks the clip, and the panel is then destroyed
    // without a wait.
    float length = 0;
    if (panel)
        if (auto* anim = panel->GetComponentInChildren<vl::Animation>(true))
            if (vl::AnimationState* s = anim->GetState(kAppearClip)) length = s->length();
    if (length > 0) co_await vl::Wait(length);
    // Tested again because the panel may have been destroyed during the wait.
    if (panel) vl::Object::Destroy(panel.get());
}

// Id 5 ends the intro only while the example panel exists, so advice given later in play does not
// end it again.
void Exercise3Level1::AnimEnd(int animId) {
    Exercise3Level::AnimEnd(animId);
    // An advice that replaced a non-skippable intro ends the intro too.
    if (animId == 5 && m_ExampleWord) IntroEnd();
}

// Tries the intro first and turns to the advice only if no intro was skipped. The closing talk is
// not touched, so a press cannot cut it.
void Exercise3Level1::EndTalk() {
    if (!scenarioPlayer) return;
    if (scenarioPlayer->Skip(GetIntroActionsKey())) return;
    scenarioPlayer->Skip(GetAdviceActionsKey());
}

// The two example events are handled here and the rest go to the base class. An "exampleWord"
// without a matching talk finishes at once instead of holding up the scenario.
void Exercise3Level1::PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) {
    if (!p_ActionEvent) return;
    const std::string value = p_ActionEvent->valueField();
    if (value == "exampleWord") {
        int k = VowelIndex(vowel);
        if (k >= 0 && k < static_cast<int>(m_IntroTalks.size())) {
            StartRoutine(WaitPlaySound(p_ActionEvent, m_IntroTalks[static_cast<size_t>(k)]));
            // Returns before the flag is set below, since marking the event finished now would let
            // the talk go on over the sound.
            return;
        }
    } else if (value == "exampleWordPlayed") {
        if (m_ExampleWord) {
            // The panel is shown and the event finishes right away, without waiting for the
            // appearing clip.
            m_ExampleWord->SetActive(true);
            if (auto* mesh = m_ExampleWord->GetComponentInChildren<vl::TextMesh>(true)) mesh->text = m_ExampleWordStr;
            PlayClip(m_ExampleWord.get(), kAppearClip, 1.f);
        }
    } else {
        Exercise3Level::PlayEvent(p_ActionEvent);
        return;
    }
    p_ActionEvent->isFinished = true;
}

// Tapping and dragging the vowel are switched together; a missing component is skipped.
void Exercise3Level1::SwitchInteraction(bool enabled) {
    if (!m_DraguableVowel) return;
    if (auto* click = m_DraguableVowel->GetComponentInChildren<ScriptClickableElement>(true)) click->isClickable = enabled;
    if (auto* drag = Sticker()) drag->draggable = enabled;
}

void Exercise3StopTalkingOnDrag::Describe(vl::Describer<Exercise3StopTalkingOnDrag>& d) {
    d.field("mManager", &Exercise3StopTalkingOnDrag::mManager);
    d.message("OnMouseDown", &Exercise3StopTalkingOnDrag::OnMouseDown);
    d.message("OnPress", &Exercise3StopTalkingOnDrag::OnPress);
}

// Mouse and touch messages share one path, with a mouse press counted as pressed.
void Exercise3StopTalkingOnDrag::OnMouseDown() { OnPress(true); }

void Exercise3StopTalkingOnDrag::OnPress(bool pressed) {
    // Releases are ignored, so a talk is cut at the start of a drag and not at its end.
    if (!pressed || !mManager) return;
    // The object in mManager must carry the Exercise3Level1 component itself; otherwise the press
    // does nothing.
    if (auto* level = mManager->GetComponent<Exercise3Level1>()) level->EndTalk();
}
