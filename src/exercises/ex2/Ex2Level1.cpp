/*
 * Pairs word stickers with balloons that carry initials, matching them by number: the sticker and
 * the balloon of one word share the same tagDragAndDrop. InitializeLevel needs the letter already
 * in the manager's selection; it fetches and shuffles the words, deals them out and lowers
 * wordToFind to the pairs it could fill. A drop on a sticker leaves the word and its initial in
 * wordMatched and letterDragued, which PlayEvent later speaks when a talk asks for them.
 */
#include "exercises/ex2/Ex2Level1.h"

#include "exercises/ex2/Exercise2Common.h"
#include "interaction/SceneManager.h"
#include "learner/AccountManager.h"
#include "learner/WordProvider.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Analytics.h"
#include "platform/render/TextMesh.h"
#include "services/Utils.h"

VL_COMPONENT(Ex2Level1)

void Ex2Level1::Describe(vl::Describer<Ex2Level1>& d) {
    d.base<Exercise2Level>();
    d.field("stickers", &Ex2Level1::stickers);
    d.field("balloons", &Ex2Level1::balloons);
    d.field("mBoing", &Ex2Level1::mBoing);
    d.message("OnBalloonDrop", &Ex2Level1::OnBalloonDrop);
}

void Ex2Level1::InitializeLevel() {
    Exercise2Level::InitializeLevel();
    if (!gameManager) return;
    if (gameManager->selection.empty()) {
        vl::Log::Error("Ex2Level1 :: InitializeLevel :: no letter chosen");
        return;
    }
    const std::string letter = gameManager->selection[0];
    WordDataList& words = gameManager->listWords;
    // words is a reference, so this fills the manager's own list. The level number falls back to 1
    // when there is no levelInfo.
    words = WordProvider::Shared()->GetWordsExercise2(letter, levelInfo ? levelInfo->number : 1);
    Utils::Shuffle(words);
    // A sticker or balloon without a word is hidden, and the level is won
    // with the pairs it could fill.
    size_t pairs = std::min({words.size(), stickers.size(), balloons.size()});
    if (pairs < stickers.size() || pairs < balloons.size())
        vl::Log::Error("Ex2Level1 :: InitializeLevel :: " + std::to_string(words.size()) + " words for " +
                       std::to_string(stickers.size()) + " stickers and " + std::to_string(balloons.size()) + " balloons");
    for (size_t i = 0; i < stickers.size(); ++i) {
        if (!stickers[i]) continue;
        // With 3 words for 4 stickers, pairs is 3 and the sticker at index 3 is hidden. An empty
        // slot in the list still uses up its index.
        if (i >= pairs) {
            stickers[i]->gameObject()->SetActive(false);
            continue;
        }
        stickers[i]->tagDragAndDrop = static_cast<int>(i);
        SetWordData(stickers[i]->gameObject(), words[i], true);
    }
    // Only the balloons are shuffled here, not the words, so balloon j still belongs to words[j]
    // and its tag equals that of sticker j, while its place on screen is random.
    Utils::Shuffle(balloons);
    for (size_t j = 0; j < balloons.size(); ++j) {
        if (!balloons[j]) continue;
        if (j >= pairs) {
            balloons[j]->gameObject()->SetActive(false);
            continue;
        }
        balloons[j]->tagDragAndDrop = static_cast<int>(j);
        std::string initial = exercise2::Initial(*words[j]);
        if (auto* mesh = balloons[j]->GetComponentInChildren<vl::TextMesh>(true)) mesh->text = initial;
        // The balloon holds the initial as its word data, not the whole word, so its data says the
        // letter.
        SetWordData(balloons[j]->gameObject(), std::make_shared<WordData>(initial, initial), false);
    }
    // Without this cap, 3 filled pairs could never reach a target of 4.
    wordToFind = std::min(wordToFind, static_cast<int>(pairs));
    vl::Analytics::LogEvent(SceneManager::CurrentSceneName() + " Playing with letter : " + letter + " From " +
                            AccountManager::Shared().openedGameFrom);
}

void Ex2Level1::OnBalloonDrop(vl::GameObject* sticker) {
    auto* holder = sticker ? sticker->GetComponentInChildren<ScriptHandleWordData>(true) : nullptr;
    // A drop without word data keeps the values remembered from the previous drop.
    if (!holder || !holder->wordData) return;
    wordMatched = holder->wordData->Text();
    letterDragued = exercise2::Initial(*holder->wordData);
}

// Returns false on every path; the win is signalled only through Complete, and the Won test keeps
// that from happening twice.
bool Ex2Level1::CheckLevelCompletion() {
    if (Won()) return false;
    if (Exercise2Level::CheckLevelCompletion()) Complete();
    return false;
}

void Ex2Level1::AnimEnd(int animId) {
    Exercise2Level::AnimEnd(animId);
    if (animId == 4 && mBoing) vl::AudioSource::PlayClipAtPoint(mBoing, transform()->position());
}

void Ex2Level1::PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) {
    if (!p_ActionEvent) return;
    const std::string value = p_ActionEvent->valueField();
    if (value == "letterDragued" || value == "wordMatched") {
        // Nothing remembered yet: the sound step says the event's own name.
        StartRoutine(WaitPlaySound(p_ActionEvent, value == "letterDragued" ? letterDragued : wordMatched));
        // The flag isFinished is not set here, because the event was handed to WaitPlaySound.
        return;
    }
    Exercise2Level::PlayEvent(p_ActionEvent);
}

// Skips the stickers and balloons that InitializeLevel hid for want of a word.
void Ex2Level1::SwitchInteraction(bool enabled) {
    for (auto& balloon : balloons)
        if (balloon && balloon->gameObject()->activeSelf()) DisableCollider(balloon->gameObject(), enabled);
    for (auto& sticker : stickers)
        if (sticker && sticker->gameObject()->activeSelf()) DisableCollider(sticker->gameObject(), enabled);
}
