/*
 * Runs the letter box of exercise 5, from dealing the two words to the closing talk. DealCutWords
 * fills gameManager->listWords and gives the zones their syllable tags; ReadyToPick gives a piece
 * its matching tag, and SwitchPieces later lets it be dragged. A drop calls CheckCompletion, which
 * narrows what the other zones accept, shows a finished pair's word, locks the piece and looks for
 * a full box. The host's animations report back as ids through AnimEnd, where BoardAnimEnd turns
 * them into RightAnswer or Complete. A word's index in listWords is also its tag index in a
 * freshly set zone.
 */
#include "exercises/ex5/Exercise5Board.h"

#include <algorithm>
#include <cstdint>

#include "interaction/ScenarioPlayer.h"
#include "interaction/ScriptAnimCharacter.h"
#include "interaction/ScriptClickableElement.h"
#include "interaction/ScriptDragAndDrop.h"
#include "interaction/ScriptMultiDropZone.h"
#include "interaction/ScriptReadTextAudioSyllabs.h"
#include "learner/WordProvider.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "services/AudioManager.h"
#include "services/ContentManager.h"

VL_COMPONENT(Exercise5Board)

void Exercise5Board::Describe(vl::Describer<Exercise5Board>& d) {
    d.base<LevelManager<GameManager>>();
    d.field("dropZones", &Exercise5Board::dropZones);
    d.field("word1CompletedLabel", &Exercise5Board::word1CompletedLabel);
    d.field("word2CompletedLabel", &Exercise5Board::word2CompletedLabel);
    d.field("letterBox", &Exercise5Board::letterBox);
    d.field("HappyFinalCompletionID", &Exercise5Board::HappyFinalCompletionID);
    d.field("sayCompletedWord", &Exercise5Board::sayCompletedWord);
    // SetUpDropZones writes this name into functionOnDrop, so the two strings must stay identical
    // or drops no longer reach the board.
    d.message("CheckCompletion", &Exercise5Board::CheckCompletion);
    d.message("SpellCurrentWord", &Exercise5Board::SpellCurrentWord);
}

int Exercise5Board::SyllabTag(const std::string& text) {
    // FNV-1a: the same text gives the same tag on every run and every device.
    std::uint32_t h = 2166136261u;
    // Reading the bytes as unsigned char keeps those above 127, as in accented letters, from being
    // sign-extended before the XOR.
    for (unsigned char c : text) {
        if (c == ' ') continue;
        h = (h ^ c) * 16777619u;
    }
    // Clearing the top bit keeps the tag non-negative: a hash of 0x80000005 becomes 5.
    return static_cast<int>(h & 0x7fffffff);
}

// A UILabel wins over a TextMesh here and in SetLabelText, so what one writes the other reads
// back. A null object or one without text gives "".
std::string Exercise5Board::LabelText(vl::GameObject* go) {
    if (!go) return "";
    if (auto* label = go->GetComponentInChildren<vl::UILabel>(true)) return label->text;
    if (auto* mesh = go->GetComponentInChildren<vl::TextMesh>(true)) return mesh->text;
    return "";
}

void Exercise5Board::SetLabelText(vl::GameObject* go, const std::string& text) {
    if (!go) return;
    if (auto* label = go->GetComponentInChildren<vl::UILabel>(true)) label->SetText(text);
    else if (auto* mesh = go->GetComponentInChildren<vl::TextMesh>(true)) mesh->text = text;
}

// Only the first two words are tested, since DealCutWords keeps no more. The size test must come
// first, or begin() + 2 would run past a shorter list.
bool Exercise5Board::UsableCutWords(const WordDataList& words) {
    if (words.size() < 2) return false;
    return std::all_of(words.begin(), words.begin() + 2, [](const WordDataPtr& w) {
        return w && w->syllabs && w->syllabs->size() >= 2 && w->audioSyllabs && w->audioSyllabs->size() >= 2;
    });
}

bool Exercise5Board::DealCutWords(const std::string& who) {
    WordProvider* words = WordProvider::Shared();
    gameManager->listWords = words ? words->GetWordsExercise5() : WordDataList{};
    if (!UsableCutWords(gameManager->listWords)) {
        // One word can never fill the four boxes; none leaves nothing to cut.
        vl::Log::Error(who + " :: InitializeLevel :: two words of two syllables are needed, going on");
        skipped_ = true;
        ForceScenarioTerminate();
        // Raised before NextLevel so that an animation ending during the hand-over is swallowed by
        // BoardAnimEnd.
        isCallingNextExerciceLevel = true;
        gameManager->NextLevel(nullptr);
        return false;
    }
    // UsableCutWords has just proved there are at least two entries, so this can only drop extras,
    // not add null words.
    gameManager->listWords.resize(2);
    SetUpDropZones(gameManager->listWords);
    currentWordID = 0;
    currentWord = gameManager->listWords[0];
    return true;
}

bool Exercise5Board::SayCutWord(const std::shared_ptr<ActionData>& event) {
    const std::string& value = event->valueField();
    if (value != "word1" && value != "word2") return false;
    size_t i = value == "word1" ? 0 : 1;
    GameManager* m = Manager();
    std::string text = m && i < m->listWords.size() && m->listWords[i] ? m->listWords[i]->Text() : "";
    // The event counts as handled even when no word was found; the routine then gets an empty
    // text.
    StartRoutine(WaitPlaySound(event, text));
    return true;
}

// Call this once the piece has its final text and place: the tag is computed from the label now,
// and the present position becomes its home. The click component is added without looking for an
// existing one, so a second call would add another.
void Exercise5Board::ReadyToPick(vl::GameObject* piece) {
    if (auto* drag = piece->GetComponent<ScriptDragAndDrop>()) {
        drag->tagDragAndDrop = SyllabTag(LabelText(piece));
        vl::Vector3 p = piece->transform()->position();
        drag->SetStartPosition(p.x, p.y, p.z);
    }
    auto* click = piece->AddComponent<ScriptClickableElement>();
    click->target = piece;
    click->function = "ReadText";
    click->isClickable = false;
    piece->AddComponent<ScriptReadTextAudioSyllabs>()->characterTalkingTag = "";
}

// For the words "ba-teau" and "la-pin", even zones accept the tags of [ba, la] and odd zones those
// of [teau, pin]. Index 0 then means "bateau" in all four zones, which
// CheckAndSortSolutionsOfDropZoneCouple relies on when it removes a word by index.
void Exercise5Board::SetUpDropZones(const WordDataList& words) {
    std::vector<int> firstTags, secondTags;
    for (const auto& w : words) {
        // A bad word is left out of both lists at once, so first and second syllables keep the
        // same index.
        if (!w || !w->syllabs || w->syllabs->size() < 2) continue;
        firstTags.push_back(SyllabTag((*w->syllabs)[0]));
        secondTags.push_back(SyllabTag((*w->syllabs)[1]));
    }
    for (size_t i = 0; i < dropZones.size(); ++i) {
        vl::GameObject* zoneObject = dropZones[i].get();
        if (!zoneObject) continue;
        auto* zone = zoneObject->GetComponent<ScriptMultiDropZone>();
        if (!zone) zone = zoneObject->AddComponent<ScriptMultiDropZone>();
        zone->snapToPosition = true;
        zone->snapTime = 0;
        zone->target = gameObject();
        zone->functionOnDrop = "CheckCompletion";
        const auto& tags = i % 2 == 1 ? secondTags : firstTags;
        zone->tagDragAndDropList.insert(zone->tagDragAndDropList.end(), tags.begin(), tags.end());
    }
}

int Exercise5Board::ZoneIndex(vl::GameObject* zone) const {
    for (size_t i = 0; i < dropZones.size(); ++i)
        if (zone && dropZones[i].get() == zone) return static_cast<int>(i);
    return -1;
}

// A bad index, an unset zone and an empty zone all give nullptr, so callers can treat them alike
// as "nothing placed".
vl::GameObject* Exercise5Board::PieceIn(int zoneIndex) const {
    if (zoneIndex < 0 || zoneIndex >= static_cast<int>(dropZones.size()) || !dropZones[zoneIndex]) return nullptr;
    auto* zone = dropZones[zoneIndex]->GetComponent<ScriptDropZone>();
    return zone ? zone->GetObjectLinked() : nullptr;
}

// The order matters. Tags are sorted first, OnPieceAccepted sees the piece in its old look, and
// the piece joins the zone before its scale is reset, so that scale 1 is relative to the zone. The
// completion check comes last, after the pair's word may have started to sound.
void Exercise5Board::CheckCompletion(vl::GameObject* zone) {
    CheckAndSortSolutionsOfDropZoneCouple(zone);
    auto* dz = zone ? zone->GetComponent<ScriptDropZone>() : nullptr;
    vl::GameObject* piece = dz ? dz->GetObjectLinked() : nullptr;
    if (piece) {
        OnPieceAccepted(piece);
        piece->transform()->SetParent(zone->transform());
        ChangeDragAnswerObjectSprite(piece);
        if (auto* click = piece->GetComponent<ScriptClickableElement>()) click->isClickable = false;
    }
    CheckExerciceCompletion();
}

// The first piece that points to a single word claims that word for its pair. If "ba" lands in
// zone 0, p is 0: zone 1 then accepts only "teau", and zones 2 and 3 lose index 0 and keep "la"
// and "pin".
void Exercise5Board::CheckAndSortSolutionsOfDropZoneCouple(vl::GameObject* zoneObject) {
    auto* zone = zoneObject ? zoneObject->GetComponent<ScriptMultiDropZone>() : nullptr;
    vl::GameObject* piece = zone ? zone->GetObjectLinked() : nullptr;
    int i = ZoneIndex(zoneObject);
    if (!piece || i < 0) return;
    auto* drag = piece->GetComponent<ScriptDragAndDrop>();
    std::vector<int> matches;
    zone->GetIndexesOfCorrespondingTag(drag ? drag->tagDragAndDrop : SyllabTag(LabelText(piece)), matches);

    // Zones pair up as 0 with 1 and 2 with 3.
    int partner = i % 2 == 0 ? i + 1 : i - 1;
    vl::GameObject* pairLabel = (i < 2 ? word1CompletedLabel : word2CompletedLabel).get();
    vl::GameObject* partnerPiece = PieceIn(partner);
    if (partnerPiece) {
        // The even zone holds the first syllable, so the word reads correctly whichever piece was
        // placed last.
        int even = std::min(i, partner), odd = std::max(i, partner);
        std::string word = LabelText(PieceIn(even)) + LabelText(PieceIn(odd));
        if (pairLabel) {
            SetLabelText(pairLabel, word);
            if (auto* parent = pairLabel->parentObject()) parent->SetActive(true);
        }
        auto clip = ContentManager::Shared().Load<vl::AudioClip>(word);
        auto* speaker = character ? character->GetComponent<ScriptAnimCharacter>() : nullptr;
        // The end of this talk returns as sayCompletedWord, which BoardAnimEnd answers with
        // RightAnswer.
        if (clip && speaker) speaker->StartAnimationTalk(clip, sayCompletedWord);
        else Verbose("Can't find audioclip: " + word + ".mp3");
    }

    // A zone down to one tag belongs to a pair already decided. Two matches mean both words share
    // this syllable, as in "la-pin" and "la-ma", so the choice waits for the pair's other piece.
    if (zone->tagDragAndDropList.size() < 2 || matches.size() != 1) return;
    size_t p = static_cast<size_t>(matches[0]);
    auto* partnerZone = partner < static_cast<int>(dropZones.size()) && dropZones[partner]
                            ? dropZones[partner]->GetComponent<ScriptMultiDropZone>()
                            : nullptr;
    if (partnerZone && p < partnerZone->tagDragAndDropList.size())
        partnerZone->tagDragAndDropList = {partnerZone->tagDragAndDropList[p]};
    int otherFirst = i < 2 ? 2 : 0;
    for (int k = otherFirst; k < otherFirst + 2 && k < static_cast<int>(dropZones.size()); ++k) {
        auto* other = dropZones[k] ? dropZones[k]->GetComponent<ScriptMultiDropZone>() : nullptr;
        // The size test keeps the last tag in place, so a zone is not left accepting nothing.
        if (other && other->tagDragAndDropList.size() > 1 && p < other->tagDragAndDropList.size())
            other->tagDragAndDropList.erase(other->tagDragAndDropList.begin() + static_cast<long>(p));
    }
}

void Exercise5Board::ChangeDragAnswerObjectSprite(vl::GameObject* piece) {
    if (!piece) return;
    SetPieceFrame(piece, kPlacedFrame);
    vl::Transform* label = nullptr;
    if (auto* l = piece->GetComponentInChildren<vl::UILabel>(true); l && l->gameObject() != piece)
        label = l->transform();
    else if (auto* m = piece->GetComponentInChildren<vl::TextMesh>(true); m && m->gameObject() != piece)
        label = m->transform();
    vl::Vector3 pieceScale = piece->transform()->localScale();
    if (label) {
        vl::Vector3 s = label->localScale();
        label->SetLocalPosition(vl::Vector3(0, 0.01f, 0));
        // The label takes over the piece's scale, since the piece itself goes back to 1. With a
        // piece at 0.5 and a label at 2, the label becomes 0.5 * 2 * 0.85 = 0.85, slightly smaller
        // than the size of 1 it showed before.
        label->SetLocalScale(vl::Vector3(pieceScale.x * s.x, pieceScale.y * s.y, pieceScale.z * s.z) * 0.85f);
    }
    piece->transform()->SetLocalScale(vl::Vector3(1, 1, 1));
}

void Exercise5Board::CheckExerciceCompletion() {
    if (dropZones.empty() || finalAnimAsked_) return;
    for (size_t i = 0; i < dropZones.size(); ++i)
        if (!PieceIn(static_cast<int>(i))) return;
    // Latched before the wait or the animation starts, so a later check cannot ask for the ending
    // twice.
    finalAnimAsked_ = true;
    Verbose("complete complete ");
    auto* source = character ? character->GetComponent<vl::AudioSource>() : nullptr;
    if (source && source->isPlaying()) {
        Verbose("Exercise5Board :: the host is still speaking, the happy animation waits");
        StartRoutine(WaitAnimEndToStartFinalAnim());
        return;
    }
    StartFinalAnim();
}

vl::Routine Exercise5Board::WaitAnimEndToStartFinalAnim() {
    for (;;) {
        // The character is looked up again on each frame because it may go away while the routine
        // waits; the wait then simply ends.
        auto* source = character ? character->GetComponent<vl::AudioSource>() : nullptr;
        if (!source || !source->isPlaying()) break;
        co_await vl::NextFrame();
    }
    StartFinalAnim();
}

void Exercise5Board::StartFinalAnim() {
    auto* anim = character ? character->GetComponent<ScriptAnimCharacter>() : nullptr;
    // Without an animated host, the id is reported directly, so the level still reaches Complete.
    if (anim) anim->StartAnimationHappy(HappyFinalCompletionID);
    else AnimEnd(HappyFinalCompletionID);
}

// Looks ahead without moving currentWordID. With two words, index 0 yields the second word and
// index 1 yields false. On false, the caller gets a new WordData, not a null pointer.
bool Exercise5Board::GetNextWord(WordDataPtr& word) const {
    size_t next = static_cast<size_t>(currentWordID + 1);
    GameManager* m = Manager();
    if (m && next < m->listWords.size() && m->listWords[next]) {
        word = m->listWords[next];
        return true;
    }
    word = std::make_shared<WordData>();
    return false;
}

void Exercise5Board::SpellCurrentWord() {
    if (!currentWord) return;
    auto clip = ContentManager::Shared().Load<vl::AudioClip>(currentWord->Text());
    vl::AudioListener* listener = vl::GameObject::FindObjectOfType<vl::AudioListener>();
    // Playing at the listener's own position keeps distance from lowering the volume.
    if (clip && listener) vl::AudioSource::PlayClipAtPoint(clip, listener->transform()->position(), 1);
}

void Exercise5Board::AdviceTalk() {
    // The base talk starts only when the player reports that it skipped nothing under the advice
    // key.
    if (scenarioPlayer && scenarioPlayer->Skip(GetAdviceActionsKey())) return;
    LevelManager<GameManager>::AdviceTalk();
}

void Exercise5Board::SkipScenario(std::string scenarioName) {
    LevelManager<GameManager>::SkipScenario(scenarioName);
    StopHost();
}

// The ids are compared in order, so HappyFinalCompletionID and sayCompletedWord must differ from
// each other and from 4. Once the level is handing on, further ids are swallowed.
bool Exercise5Board::BoardAnimEnd(int animId) {
    if (isCallingNextExerciceLevel) return true;
    if (animId == 4) {
        // Set before the base call, so a second id 4 cannot hand on again.
        isCallingNextExerciceLevel = true;
        LevelManager<GameManager>::AnimEnd(animId);
        return true;
    }
    if (animId == sayCompletedWord) {
        RightAnswer();
        return true;
    }
    if (animId == HappyFinalCompletionID) {
        if (auto* clip = letterBox ? letterBox->GetComponent<vl::Animation>() : nullptr) clip->Play(kLetterBoxClip);
        Complete();
        return true;
    }
    return false;
}

void Exercise5Board::AnimEnd(int animId) {
    if (!BoardAnimEnd(animId)) LevelManager<GameManager>::AnimEnd(animId);
}

void Exercise5Board::GiveKinematicBody(vl::GameObject* piece) {
    auto* body = piece->GetComponent<vl::Rigidbody>();
    if (!body) body = piece->AddComponent<vl::Rigidbody>();
    body->useGravity = false;
    body->isKinematic = true;
    body->constraints |= vl::RigidbodyConstraints::FreezePositionZ;
}

void Exercise5Board::SetPieceFrame(vl::GameObject* piece, const std::string& frame) {
    if (!piece) return;
    if (auto* sprite = piece->GetComponent<vl::UISprite>()) sprite->SetSpriteName(frame);
    else if (auto* picture = piece->GetComponent<vl::SpriteRenderer>()) picture->SetSpriteByName(frame);
}

// CheckCompletion turns off the tap of a boxed piece, and the dropZone test here keeps a later
// switch-on from undoing that.
void Exercise5Board::SwitchPieces(const std::vector<vl::Ref<vl::GameObject>>& pieces, bool enabled) {
    for (const auto& ref : pieces) {
        vl::GameObject* piece = ref.get();
        if (!piece) continue;
        auto* drag = piece->GetComponent<ScriptDragAndDrop>();
        // A piece in its box stays there: dragging it out would leave the box counting it.
        if (drag && drag->dropZone) continue;
        if (auto* click = piece->GetComponent<ScriptClickableElement>()) click->isClickable = enabled;
        // The drag stays a disabled component: presses reach it all the same, and its
        // start-up would take the piece's place of the moment as its home.
        if (drag) drag->draggable = enabled;
    }
}
