/*
 * Shows one shuffled word per picture and ends once the pictures whose word holds the vowel are
 * all placed. InitializeLevel pairs dragWords[i] with listWords[i] and tags each picture good or
 * intruder, and the later steps go by those tags. A good drop reaches onDrop, which plays the
 * match animation and checks for the end; a refused one reaches wrongAnswer, which releases it.
 * EndLevel then hides the intruders, reads the good words in turn and completes the level.
 */
#include "exercises/ex3/Exercise3Level3.h"

#include "interaction/ScriptDragAndDrop.h"
#include "interaction/ScriptDropZone.h"
#include "learner/WordProvider.h"
#include "platform/anim/Animation.h"
#include "platform/render/Renderer.h"
#include "server/TovrinAnalytics.h"
#include "platform/scene/Resources.h"
#include "services/ContentManager.h"
#include "services/Utils.h"

VL_COMPONENT(Exercise3Level3)

void Exercise3Level3::Describe(vl::Describer<Exercise3Level3>& d) {
    d.base<Exercise3Level>();
    d.field("dragWords", &Exercise3Level3::dragWords);
    d.field("WordAnimMatched", &Exercise3Level3::WordAnimMatched);
    d.field("ReadAnimName", &Exercise3Level3::ReadAnimName);
    d.message("onDrop", &Exercise3Level3::onDrop);
    d.message("wrongAnswer", &Exercise3Level3::wrongAnswer);
}

namespace {
// Accepts null and gives null back. A non-null result therefore proves that the object exists,
// which is why callers use the picture after testing only the drag.
ScriptDragAndDrop* DragOf(vl::GameObject* go) { return go ? go->GetComponent<ScriptDragAndDrop>() : nullptr; }

// The word's picture on the quad, mirrored left to right.
void ShowPicture(vl::GameObject* picture, const std::string& word) {
    auto texture = ContentManager::Shared().Load<vl::Texture>(word);
    if (!texture) vl::Log::Error("Exercise3Level3 :: no picture for " + word);
    auto* renderer = picture->GetComponent<vl::Renderer>();
    if (!renderer) {
        vl::Log::Error("Exercise3Level3 :: " + picture->name() + " has no renderer");
        return;
    }
    auto material = renderer->material();
    material->SetMainTexture(texture);
    // A scale of -1 with an offset of 1 maps u to 1 - u: the left edge 0 reads the texture at 1,
    // and 0.25 reads it at 0.75. Without the offset the coordinates would run from 0 down to -1.
    material->SetMainTextureScale(vl::Vector2(-1, 1));
    material->SetMainTextureOffset(vl::Vector2(1, 0));
}
}  // namespace

void Exercise3Level3::InitializeLevel() {
    Exercise3Level::InitializeLevel();
    EnabledInteraction(true);
    EnabledCharacterInteraction(true);
    PlaceAlongTheRow(1.1f);
    if (!gameManager || gameManager->selection.empty()) {
        vl::Log::Error("Exercise3Level3 :: InitializeLevel :: Cannot retrieve selected vowel to properly start exercise");
    } else {
        vowel = gameManager->selection[0];
        WordDataList& words = gameManager->listWords;
        words = WordProvider::Shared()->GetWordsExercise3(vowel, levelInfo ? levelInfo->number : 3);
        // Shuffles the manager's own list, not a copy. EndLevel looks words up there by picture
        // index, so the order must not change after this point.
        Utils::Shuffle(words);
        if (words.empty()) vl::Log::Error("Exercise3Level3 :: Cannot retrieve words");
        if (dragWords.size() < words.size())
            vl::Log::Error("Exercise3Level3 :: dragWords don't contain enough objects");
        for (size_t i = 0; i < dragWords.size(); ++i) {
            vl::GameObject* picture = dragWords[i].get();
            if (!picture) continue;
            // Surplus pictures and null words are treated alike. With two words for three
            // pictures, the third is hidden.
            if (i >= words.size() || !words[i]) {
                // Nothing to show: hidden, and never counted as a good picture.
                picture->SetActive(false);
                if (auto* drag = DragOf(picture)) drag->tagDragAndDrop = kIntruderTag;
                continue;
            }
            const WordDataPtr& word = words[i];
            ShowPicture(picture, word->Text());
            SetWordData(picture, word, true);
            bool holdsVowel = word->Text().find(vowel) != std::string::npos;
            // With the vowel "o", "moto" is tagged 0 and must be placed, "chat" is tagged 1 and is
            // not waited for.
            if (auto* drag = DragOf(picture)) drag->tagDragAndDrop = holdsVowel ? kGoodTag : kIntruderTag;
            Verbose("Exercise3Level3 :: Play with word " + word->Text());
        }
    }
    TovrinAnalytics::Shared().SendMetric(2, 1);
}

// Word is the object carrying the drop zone; the picture is found through the zone's link. The end
// check runs even when no picture is found.
void Exercise3Level3::onDrop(vl::GameObject* Word) {
    Verbose("Exercise3Level3 :: Drop word");
    if (Word)
        if (auto* zone = Word->GetComponent<ScriptDropZone>())
            if (vl::GameObject* picture = zone->GetObjectLinked())
                if (auto* anim = picture->GetComponent<vl::Animation>(); anim && !WordAnimMatched.empty())
                    anim->Play(WordAnimMatched);
    CheckEndConditions();
}

void Exercise3Level3::CheckEndConditions() {
    Verbose("Exercise3Level3 :: CheckEndConditions");
    // Keeps a further drop from starting EndLevel a second time.
    if (m_Complete) return;
    bool complete = true;
    bool anyGood = false;
    // Hidden pictures and intruders are skipped. With two good pictures and one placed, the other
    // has no link, so complete turns false. With no good picture at all complete stays true, and
    // anyGood is what prevents an instant win.
    for (auto& picture : dragWords) {
        auto* drag = DragOf(picture.get());
        if (!drag || drag->tagDragAndDrop != kGoodTag || !picture->activeSelf()) continue;
        anyGood = true;
        if (!drag->GetObjectLinked()) complete = false;
    }
    m_Complete = complete && anyGood;
    if (m_Complete) {
        MarkWon();
        StartRoutine(EndLevel(), "EndLevel");
    }
}

vl::Routine Exercise3Level3::EndLevel() {
    Verbose("Exercise3Level3 :: EndLevel");
    EnabledInteraction(false);
    EnabledCharacterInteraction(false);
    co_await vl::Wait(1.f);
    for (auto& picture : dragWords)
        if (auto* drag = DragOf(picture.get()); drag && drag->tagDragAndDrop == kIntruderTag) picture->SetActive(false);
    // The words and pictures are copied because the loop below suspends while reading, and the
    // members could change in between.
    const WordDataList words = gameManager ? gameManager->listWords : WordDataList{};
    std::vector<vl::Ref<vl::GameObject>> pictures = dragWords;
    for (size_t i = 0; i < pictures.size(); ++i) {
        vl::GameObject* picture = pictures[i].get();
        auto* drag = DragOf(picture);
        if (!drag || drag->tagDragAndDrop != kGoodTag || !picture->activeSelf()) continue;
        if (auto* anim = picture->GetComponentInChildren<vl::Animation>(true); anim && !ReadAnimName.empty()) anim->Play(ReadAnimName);
        auto* holder = picture->GetComponentInChildren<ScriptHandleWordData>(true);
        if (!holder) {
            vl::Log::Error("Exercise3Level3 :: handleWordData is null.");
            continue;
        }
        // Index i still names this picture's word, thanks to the pairing made in InitializeLevel.
        if (i < words.size()) holder->SetWordData(words[i], true);
        co_await ReadWord(holder);
        co_await vl::Wait(0.5f);
    }
    Complete();
}

vl::Routine Exercise3Level3::ReadWord(ScriptHandleWordData* wordHandler) {
    co_await Exercise3Level::ReadWord(wordHandler, "Exercise3Level3");
}

void Exercise3Level3::wrongAnswer(vl::GameObject* wrongDropZone) {
    if (wrongDropZone)
        if (auto* zone = wrongDropZone->GetComponent<ScriptDropZone>()) {
            // The picture is reached through the zone's link, so it has to be released before the
            // zone forgets it. The sound below plays even when no zone was found.
            if (auto* drag = DragOf(zone->GetObjectLinked())) drag->Unlink(true, false);
            zone->UnlinkObject();
        }
    PlayOnWordSpeaker(vl::Resources::Load<vl::AudioClip>("wrong"));
}

// Only clicking follows the switch here; the pictures' draggable flag is left alone.
void Exercise3Level3::SwitchInteraction(bool enabled) {
    for (auto& picture : dragWords)
        if (picture)
            if (auto* click = picture->GetComponentInChildren<ScriptClickableElement>(true)) click->isClickable = enabled;
}
