/*
 * Runs one page of the sentence book, from its layout to the reading of the finished sentence.
 * Initialize copies a sentence into the page, fills the row of pictures and leaves the page turned
 * away; ShowPage and HidePage then only set a target angle, which Update approaches frame by
 * frame. Dropped pictures arrive as the PictureDropped message and are counted until the sentence
 * is full. OnExerciceSuccess then records the sentence, sends the row away and starts the routines
 * that read the sentence and ask the controller for the next page or the end of the game.
 */
#include "exercises/book/Ex9BookPage.h"

#include <cmath>
#include <map>

#include "exercises/book/BookPieces.h"
#include "exercises/book/Ex9Controller.h"
#include "exercises/book/SentenceItem.h"
#include "exercises/book/TutorialDragHand.h"
#include "interaction/SceneManager.h"
#include "interaction/ScriptAnimCharacter.h"
#include "learner/AccountManager.h"
#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "learner/NameProvider.h"
#include "learner/WordText.h"
#include "platform/anim/Tween.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/device/Analytics.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Template.h"
#include "services/ContentManager.h"
#include "services/Utils.h"

using namespace vl;

namespace {
Vector3 CameraPosition() {
    Camera* cam = Camera::main();
    return cam ? cam->transform()->position() : Vector3{};
}
void SetCollider(GameObject* go, bool on) {
    if (!go) return;
    if (auto* c = go->GetComponent<Collider>()) c->SetEnabled(on);
}
// The text's characters, each a whole UTF-8 sequence.
std::vector<std::string> Characters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        // Bytes of the form 10xxxxxx continue a character: "é" is C3 A9, and A9 & C0 is 80, so n
        // becomes 2. Starting at 1 makes the outer loop advance even on a stray byte.
        size_t n = 1;
        while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}
}  // namespace

void Ex9BookPage::Describe(Describer<Ex9BookPage>& d) {
    d.field("txtSentence", &Ex9BookPage::txtSentence);
    d.field("picturesParent", &Ex9BookPage::picturesParent);
    d.field("pictureTemplate", &Ex9BookPage::pictureTemplate);
    d.field("pivotPageTurn", &Ex9BookPage::pivotPageTurn);
    d.field("btnNextPage", &Ex9BookPage::btnNextPage);
    d.field("btnPreviousPage", &Ex9BookPage::btnPreviousPage);
    d.field("audioGoodAnswer", &Ex9BookPage::audioGoodAnswer);
    d.field("audioLevelCompleted", &Ex9BookPage::audioLevelCompleted);
    d.field("audioWrongAnswer", &Ex9BookPage::audioWrongAnswer);
    d.field("audioPageTurn", &Ex9BookPage::audioPageTurn);
    d.field("pageBackground", &Ex9BookPage::pageBackground);
    d.field("karaokeHand", &Ex9BookPage::karaokeHand);
    d.field("instructionsTransform", &Ex9BookPage::instructionsTransform);
    d.field("tutorialHand", &Ex9BookPage::tutorialHand);
    // These names are sent as strings, by the pieces of the page and by the tween in HidePictures,
    // so a method renamed here must be renamed there too.
    d.message("PictureDropped", &Ex9BookPage::PictureDropped);
    d.message("PlaySound", &Ex9BookPage::PlaySound);
    d.message("NextPageButtonPressed", &Ex9BookPage::NextPageButtonPressed);
    d.message("PreviousPageButtonPressed", &Ex9BookPage::PreviousPageButtonPressed);
    d.message("DestroyPictures", &Ex9BookPage::DestroyPictures);
    d.message("PlayInstructions", &Ex9BookPage::PlayInstructions);
}
VL_COMPONENT(Ex9BookPage)

void Ex9BookPage::CreatePictures() {
    // The row is built once; a filled tabPictures is kept as it is.
    if (!tabPictures.empty() || !pictureTemplate || !picturesParent) return;
    for (int i = 0; i < nbAvailablePictures; ++i) {
        GameObject* go = Object::Instantiate(*pictureTemplate, picturesParent->gameObject());
        // Neighbours are nudged opposite ways, even ones down and odd ones up by at most 0.05.
        // Picture 0 stands at x = -2, picture 3 at x = 1.
        float s = i % 2 == 1 ? 1.f : -1.f;
        go->transform()->SetLocalPosition(Vector3(static_cast<float>(i - 2), s * Random::Float(0, 0.05f), 0));
        auto* picture = go->GetComponent<Ex9Picture>();
        if (!picture) picture = go->AddComponent<Ex9Picture>();
        tabPictures.emplace_back(picture);
    }
}

// Meant to run once for a page: the resting position is read from the current transform, which
// Turn then moves, and the drawing orders are added to, so a second run would start from shifted
// values.
void Ex9BookPage::Initialize(SentenceItem* pSentenceItem, int pPageNumber, Ex9Controller* pController) {
    sentenceCompleted = false;
    CreatePictures();
    controller = pController;
    pageNumber = pPageNumber;
    // The controller and page number are already set, so the arrows still work. On a new page
    // sentenceItem stays null, which PictureDropped, StartHint and the sentence audio test for.
    if (!pSentenceItem) {
        Log::Error("Ex9BookPage :: Initialize :: no sentence for page " + std::to_string(pPageNumber));
        return;
    }

    // The page works on its own copy, so drawing the offered words and placing pictures happen
    // there and not on the object passed in.
    GameObject* copy = Object::Instantiate(pSentenceItem->gameObject(), gameObject());
    copy->SetName(pSentenceItem->gameObject()->name());
    copy->SetActive(true);
    copy->transform()->SetPosition(Vector3(0, 0, 0));
    sentenceItem = copy->GetComponent<SentenceItem>();
    sentenceItem->RandomizeAvailableWords(nbAvailablePictures);

    if (pageBackground) {
        if (const auto& tex = sentenceItem->pageBackground) {
            pageBackground->SetSprite(Sprite::Create(
                tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height()))));
            pageBackground->SetEnabled(true);
        }
    }

    const auto& words = sentenceItem->tabAvailablePictures;
    for (int k = 0; k < static_cast<int>(tabPictures.size()); ++k) {
        Ex9Picture* picture = tabPictures[k].get();
        if (!picture) continue;
        // A book short of illustrated words shows fewer pictures, never an empty one.
        if (k >= static_cast<int>(words.size())) {
            // With five pictures and three words, k = 3 and k = 4 end up here.
            picture->gameObject()->SetActive(false);
            continue;
        }
        const std::string& w = words[k];
        if (auto tex = ContentManager::Shared().Load<Texture>(w)) {
            if (auto* r = picture->GetComponent<SpriteRenderer>())
                r->SetSprite(Sprite::Create(tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height()))));
        } else {
            Log::Warning("picture not found");
        }
        // The name is the picture's word from now on: IsRightWord looks it up and PlayWordSound
        // sends it. It is set even when the texture is missing, and before StartHint, which
        // searches by it.
        picture->gameObject()->SetName(w);
    }

    std::string offered;
    for (const auto& w : words) offered += (offered.empty() ? "" : ", ") + w;
    Log::Info("Ex9BookPage :: page " + std::to_string(pageNumber) + " offers " + offered);
    StartHint();

    defaultAngles = Vector3(0, 0, 0);
    // Each page rests 0.1 further along negative z than the one before: page 3 is moved by -0.3.
    // Read before the first Turn, which changes the position.
    leftPagePosition = transform()->position() + Vector3(0, 0, -0.1f * static_cast<float>(pageNumber));
    currentAngle = destAngle = -180;
    // Applied at once, so the page is already turned away before its first Update; ShowPage brings
    // it round to 0.
    Turn(currentAngle);

    if (txtSentence) {
        // A first name typed by a parent is shown as it is written, never read as markup.
        txtSentence->richText = false;
        txtSentence->text = sentenceItem->GetSentence();
    }
    // The template text names the event: a child's first name never goes to the log or the analytics.
    Analytics::LogEvent(SceneManager::CurrentSceneName() + " Playing with sentence : " +
                        WordText::Lower(sentenceItem->sentence) + " From " + AccountManager::Shared().openedGameFrom);
    // Measures the text set just above, so it has to follow it.
    FitFont();
    // A turning page is tilted, so depth cannot tell the pages apart: each page draws in its own band of orders.
    for (Renderer* r : gameObject()->GetComponentsInChildren<Renderer>(true))
        r->sortingOrder += kPageOrderBase + kPageOrderStep * pageNumber;
    // Only the first page explains itself; on the others the instructions wait for a tap.
    if (pageNumber == 0) StartRoutine(PlayInstructions(), "PlayInstructions");
}

// Points the tutorial hand at the first offered picture whose word fits the sentence, on page 0
// only and once at most. It relies on the names Initialize gives the pictures.
void Ex9BookPage::StartHint() {
    KidData* kid = CurrentKidAccess::Kid();
    // Without a child nobody has completed a sentence yet: the hint shows.
    bool neverCompleted = !kid || !kid->state || kid->state->sentencesPlayedG7.empty();
    if (!neverCompleted || pageNumber != 0 || hintStarted_ || !tutorialHand || !sentenceItem) return;
    for (const auto& picture : tabPictures) {
        // Pictures switched off for lack of a word were never given one as a name, so they are
        // passed over.
        if (!picture || !picture->gameObject()->activeSelf() || !sentenceItem->IsRightWord(picture->gameObject()->name()))
            continue;
        float z = tutorialHand->transform()->localPosition().z;
        Vector3 at = picture->transform()->localPosition();
        tutorialHand->ShowAnimation(Vector3(at.x + 0.65f, 1.2f, z), Vector3(0.3f, -0.55f, z), picture->gameObject(), 2);
        hintStarted_ = true;
        return;
    }
}

// Shrinks the text in steps of 5 until it fits. The size is tested before it is lowered, so it
// never drops below kMinFontSize: with a minimum of 20, a size of 24 would stay at 24, since 19 is
// too small.
void Ex9BookPage::FitFont() {
    if (!txtSentence) return;
    while (GetTextWidth(txtSentence->text) > kMaxTextWidth) {
        if (txtSentence->fontSize - 5 < kMinFontSize) {
            Log::Warning("Ex9BookPage :: the sentence is still wider than the page at font size " +
                         std::to_string(txtSentence->fontSize));
            return;
        }
        txtSentence->fontSize -= 5;
    }
}

void Ex9BookPage::Start() {
    nbWordAdded = 0;
    // The row is moved to its hidden place once. A second pass would take the hidden position for
    // the shown one and push the row away by the offset again.
    if (!picturesParent || rowPlaced_) return;
    rowPlaced_ = true;
    shownPosition = picturesParent->localPosition();
    hiddenPosition = shownPosition + Vector3(0, offsetPicturesShowHide, 0);
    picturesParent->SetLocalPosition(hiddenPosition);
}

// Places the page at an absolute angle, starting each time from the resting position and angles,
// so rounding errors do not pile up from frame to frame. Angle 0 is the resting pose.
void Ex9BookPage::Turn(float angle) {
    transform()->SetPosition(leftPagePosition);
    transform()->SetLocalEulerAngles(defaultAngles);
    // Read after the reset above, because a pivot that belongs to the page moves with it. Without
    // a pivot the page turns about its own position.
    Vector3 hinge = pivotPageTurn ? pivotPageTurn->position() : transform()->position();
    // Turned about the downward axis, a lifted page comes towards the reader, in front of the pages below it.
    Quaternion q = Quaternion::AngleAxis(angle, Vector3(0, -1, 0));
    // The offset from the hinge is rotated and added back: a page 1 unit to the right of the hinge
    // ends 1 unit to its left at -180.
    transform()->SetPosition(hinge + q * (transform()->position() - hinge));
    transform()->SetRotation(q * transform()->rotation());
}

void Ex9BookPage::Update() {
    // Covers 1.5 * deltaTime of the remaining angle, so the turn starts fast and slows down: at
    // 0.02 s, -180 becomes -174.6 on the way to 0.
    currentAngle = Mathf::Lerp(currentAngle, destAngle, 1.5f * Time::deltaTime);
    Turn(currentAngle);
}

void Ex9BookPage::ShowPage() {
    PlaySound(audioPageTurn);
    currentAngle = -180;
    destAngle = 0;
    // The handle is kept so that HidePictures can stop a row that has not slid in yet.
    showPictures_ = StartRoutine(ShowPictures(), "ShowPictures");
}

void Ex9BookPage::HidePage() {
    PlaySound(audioPageTurn);
    currentAngle = 0;
    destAngle = -180;
}

Routine Ex9BookPage::ShowPictures() {
    // A page turned back to after its completion keeps its row away.
    if (sentenceCompleted || !picturesParent) co_return;
    co_await Wait(1.5f);
    Tween::MoveTo(picturesParent->gameObject(), shownPosition, 1).Local().Ease(Ease::InOutQuad);
}

void Ex9BookPage::HidePictures() {
    // A row already switched off has nothing left to slide.
    if (!picturesParent || !picturesParent->gameObject()->activeSelf()) return;
    // A row still waiting to slide in stays away.
    if (showPictures_.running()) showPictures_.Stop();
    // The row is switched off only when this slide ends, through the DestroyPictures message sent
    // to the page.
    Tween::MoveTo(picturesParent->gameObject(), hiddenPosition, 1)
        .Local()
        .Ease(Ease::InOutQuad)
        .OnComplete("DestroyPictures", gameObject());
}

// Nothing is destroyed: the row is switched off, and only for a completed sentence. Pictures
// placed in the sentence stay visible because PictureDropped has moved them out of the row.
void Ex9BookPage::DestroyPictures() {
    if (sentenceCompleted && picturesParent) picturesParent->gameObject()->SetActive(false);
}

void Ex9BookPage::SetPageCollider(bool on) { SetCollider(gameObject(), on); }

// Judges a picture released over the page. It is refused when its word has no place in the
// sentence or that place is already taken; otherwise it is fixed there and counted.
void Ex9BookPage::PictureDropped(GameObject* go) {
    if (!go || !sentenceItem) return;
    auto* picture = go->GetComponent<Ex9Picture>();
    if (!picture) return;
    WordDestination* destination = sentenceItem->IsRightWord(go->name());
    // Switched off in both cases. After a refusal ReturnToPosition switches it on again; a placed
    // picture keeps it off and can no longer be dragged.
    SetCollider(go, false);
    if (!destination || destination->DroppedPicture()) {
        PlaySound(audioWrongAnswer);
        picture->StartRoutine(picture->ReturnToPosition(), "ReturnToPosition");
        return;
    }
    ++nbWordAdded;
    picture->HideSticker();
    destination->SetDroppedPicture(picture);
    // From the row to the page: the picture now turns with the page and is not hidden along with
    // the row. Passing true keeps it where the child let go of it.
    go->transform()->SetParent(transform(), true);
    // The mark sits inside the sentence copy, so its place is converted to the page's own units,
    // in which the tween below moves the picture.
    Vector3 target = transform()->InverseTransformPoint(destination->transform()->position());
    Vector3 local = go->transform()->localPosition();
    // The depth is set at once, 0.01 off the mark, and only x and y are left to glide.
    go->transform()->SetLocalPosition(Vector3(local.x, local.y, target.z - 0.01f));
    Tween::ScaleTo(go, destination->transform()->localScale(), 1).Ease(Ease::InOutQuad);
    Tween::MoveTo(go, target + Vector3(0, 0, -0.01f), 1).Local().Ease(Ease::InOutQuad);
    // In a sentence with three words to find, the third right picture ends the page. Refused
    // pictures never reach the count.
    if (nbWordAdded == sentenceItem->GetNbWordsNeeded()) {
        // The closing sounds go by page number; a page beyond the list ends without one.
        if (pageNumber >= 0 && pageNumber < static_cast<int>(audioLevelCompleted.size()))
            PlaySound(audioLevelCompleted[pageNumber]);
        OnExerciceSuccess();
    } else {
        PlaySound(audioGoodAnswer);
    }
}

void Ex9BookPage::PlaySound(const std::string& pSoundFileName) {
    std::string name = pSoundFileName;
    // Searches again from the start after each removal, so a marker formed by a removal goes too:
    // "G9G9__x" becomes "G9_x", then "x". The name shrinks each time, so the loop ends.
    for (size_t at = name.find("G9_"); at != std::string::npos; at = name.find("G9_")) name.erase(at, 3);
    // The word "enfant" stands for the child, so the first name is played instead. Tested after
    // the marker is removed, so "G9_enfant" counts as well.
    if (WordText::Lower(name) == "enfant") {
        StartRoutine(PlayNameSound(), "PlayNameSound");
        return;
    }
    if (name.empty()) return;
    auto clip = ContentManager::Shared().Load<AudioClip>(name);
    if (!clip) {
        Log::Info("Sound is null !!!");
        return;
    }
    AudioSource::PlayClipAtPoint(clip, CameraPosition(), 1);
}

float Ex9BookPage::NameSoundLength() const {
    auto clip = ContentManager::Shared().Load<AudioClip>(SentenceItem::ChildName());
    float length = clip ? clip->length() : 0.f;
    // A clip that is missing or shorter than 0.1 s counts as 3 s: 0.05 gives 3, while 0.8 stays
    // 0.8.
    return length < 0.1f ? 3.f : length;
}

Routine Ex9BookPage::PlayNameSound() {
    NameProvider* names = NameProvider::Shared();
    std::string name = SentenceItem::ChildName();
    // Without a name provider the first name itself serves as the clip's name.
    std::string clipName = names ? names->GetAudioName(name) : name;
    auto loaded = [](std::shared_ptr<AudioClip> clip) {
        if (clip) AudioSource::PlayClipAtPoint(clip, CameraPosition(), 1);
    };
    // A named routine: temporaries inside a co_await expression are not safe with this compiler.
    Routine load = Utils::LoadAudioClip(clipName, loaded, 2);
    co_await std::move(load);
}

float Ex9BookPage::GetSentenceDuration() const { return sentenceItem ? sentenceItem->GetAudioLength() : 0.f; }

// Plays up to three parts in order: the first name if the sentence opens with it, the recorded
// sentence, then the name if it closes with it. PlayNameSound is started and not awaited, so the
// waits of NameSoundLength keep the parts from overlapping.
Routine Ex9BookPage::PlaySentenceAudio() {
    if (!sentenceItem) co_return;
    if (sentenceItem->PlayEnfantAudioFirst()) {
        float d = NameSoundLength();
        StartRoutine(PlayNameSound(), "PlayNameSound");
        Log::Info("Play first " + std::to_string(d));
        co_await Wait(d);
    }
    auto* source = GetComponent<AudioSource>();
    if (source && sentenceItem->audioSentence) {
        source->clip = sentenceItem->audioSentence;
        Routine play = Utils::PlayAudioClip(Ref<AudioSource>(source), 1);
        co_await std::move(play);
        co_await Wait(sentenceItem->audioSentence->length());
    }
    if (sentenceItem->PlayEnfantAudioLast()) {
        float d = NameSoundLength();
        StartRoutine(PlayNameSound(), "PlayNameSound");
        co_await Wait(d);
    }
}

// Reads the sentence aloud while a hand glides under the text. Without the hand or the text only
// the sound is played, and the routine still lasts as long as the sentence.
Routine Ex9BookPage::PlaySentence() {
    if (!karaokeHand || !txtSentence) {
        StartRoutine(PlaySentenceAudio(), "PlaySentenceAudio");
        co_await Wait(GetSentenceDuration());
        co_return;
    }
    GameObject* hand = karaokeHand->gameObject();
    // The width is measured in the world; the hand moves in its parent's units (a page may be scaled).
    Transform* frame = karaokeHand->parent();
    // A text 6 units wide in the world, on a page scaled to 0.5, is 12 units wide for the hand.
    // The absolute value allows for a mirrored parent, and the test below avoids dividing by zero.
    float scale = frame ? std::fabs(frame->lossyScale().x) : 1.f;
    float w = GetTextWidth(txtSentence->text) / (scale > 1e-6f ? scale : 1.f);
    Vector3 local = karaokeHand->localPosition();
    // The text is taken as centred on x = 0: a width of 6 runs from -3 to 3, and the hand goes on
    // by its own scale to clear the last letter.
    Vector3 start(-w / 2, local.y, local.z);
    Vector3 end(w / 2 + karaokeHand->localScale().x, local.y, local.z);
    hand->SetActive(true);
    karaokeHand->SetLocalPosition(start + Vector3(-0.7f, -0.7f, 0));
    Tween::MoveOnPath(hand, {start + Vector3(-0.7f, -0.7f, 0), start + Vector3(-0.4f, -0.25f, 0), start}, 0.39f)
        .Ease(Ease::Linear)
        .Local()
        .MoveToPath(false);
    // Slightly longer than the 0.39 s path, so the hand has arrived before it is set on the start
    // and the next tween takes over.
    co_await Wait(0.4f);
    // Started without waiting for it, so the sound and the hand's glide run side by side.
    StartRoutine(PlaySentenceAudio(), "PlaySentenceAudio");
    karaokeHand->SetLocalPosition(start);
    float length = GetSentenceDuration();
    Tween::MoveTo(hand, end, length).Ease(Ease::Linear).Local();
    co_await Wait(length);
    Tween::MoveTo(hand, end + Vector3(0.4f, -1.2f, 0), 0.39f).Ease(Ease::Linear).Local();
    co_await Wait(0.39f);
    // The next reading takes y and z from the hand's position, so it must not be left at the exit
    // point, 1.2 lower.
    karaokeHand->SetLocalPosition(start);
    hand->SetActive(false);
}

// The flag does two jobs: it turns away a second request during the 5 seconds, and it keeps
// InstructionTalkAnimation going until it is cleared.
Routine Ex9BookPage::PlayInstructions() {
    if (isPlayingInstructions) co_return;
    isPlayingInstructions = true;
    // The book's host reads the instructions with its mouth when there is one.
    ScriptAnimCharacter* host = nullptr;
    if (GameObject* go = GameObject::FindWithTag("Character")) host = go->GetComponent<ScriptAnimCharacter>();
    auto clip = host ? ContentManager::Shared().Load<AudioClip>("ex7_intro") : nullptr;
    if (host && clip)
        host->StartAnimationTalk(clip);
    else
        PlaySound("ex7_intro");
    // Started after the flag is set; otherwise its loop would end before the first beat.
    StartRoutine(InstructionTalkAnimation(), "InstructionTalkAnimation");
    co_await Wait(5);
    isPlayingInstructions = false;
}

Routine Ex9BookPage::InstructionTalkAnimation() {
    while (isPlayingInstructions && instructionsTransform) {
        // Each beat lasts as long as its own wait, so one punch is over before the next begins.
        float time = Random::Float(0.4f, 0.65f);
        Tween::PunchScale(instructionsTransform->gameObject(), Vector3(0.05f, 0.05f, 0.05f), time);
        co_await Wait(time);
    }
}

void Ex9BookPage::NextPageButtonPressed() {
    if (controller) controller->NextPage();
}

void Ex9BookPage::PreviousPageButtonPressed() {
    if (controller) controller->PreviousPage();
}

// With three pages, page 0 shows only the next arrow, page 1 both and page 2 only the previous
// one. The colliders are set separately, so an arrow can be visible without answering.
void Ex9BookPage::UpdateNextPreviousPageButtons(int pNbPageTotal, bool pActivateColliders) {
    if (btnNextPage) {
        btnNextPage->SetActive(pageNumber < pNbPageTotal - 1);
        SetCollider(btnNextPage.get(), pActivateColliders);
    }
    if (btnPreviousPage) {
        btnPreviousPage->SetActive(pageNumber > 0);
        SetCollider(btnPreviousPage.get(), pActivateColliders);
    }
}

void Ex9BookPage::OnExerciceSuccess() {
    // Set before HidePictures, because DestroyPictures switches the row off only for a completed
    // sentence.
    sentenceCompleted = true;
    if (CurrentKidAccess::Kid()) {
        // The template text is recorded, not the one with the first name filled in. This is the
        // list StartHint finds empty for a child who has not completed a sentence.
        std::string text = sentenceItem->sentence;
        CurrentKidAccess::ChangeAndSave([&text] {
            if (KidState* state = CurrentKidAccess::State()) state->AddSentenceG7(text);
        });
    }
    SetPageCollider(false);
    HidePictures();
    sentenceItem->Success();
    // The host bounces without a word of its own: the page says the praise.
    if (GameObject* go = GameObject::FindWithTag("Character"))
        if (auto* host = go->GetComponent<ScriptAnimCharacter>()) host->StartAnimationClick(0);
    StartRoutine(NextPageAfterSuccess(), "NextPageAfterSuccess");
}

// Leaves 2 s for the praise, reads the sentence, then moves the book on. With a levelCount of 5,
// pages 0 to 3 lead to the next page and page 4 ends the game.
Routine Ex9BookPage::NextPageAfterSuccess() {
    co_await Wait(2);
    StartRoutine(PlaySentence(), "PlaySentence");
    co_await Wait(GetSentenceDuration() + 0.6f);
    if (!controller) co_return;
    if (pageNumber < controller->levelCount - 1) {
        // The child may have turned on with the arrows meanwhile: the book does not skip a page for them.
        if (controller->currentPage == pageNumber) controller->NextPage();
    } else {
        controller->EndGame();
    }
}

// Adds up the widths of the single characters, measuring each distinct one once: "papa" measures
// "p" and "a" and counts both twice. The widths hold only for the current font size, which FitFont
// changes between calls, so they are not kept.
float Ex9BookPage::GetTextWidth(const std::string& s) {
    if (!txtSentence) return 0;
    std::string kept = txtSentence->text;
    std::map<std::string, float> widths;
    float total = 0;
    // Callers pass txtSentence->text itself as s. Characters copies all its pieces before the loop
    // overwrites that text.
    for (const std::string& c : Characters(s)) {
        auto it = widths.find(c);
        if (it == widths.end()) {
            txtSentence->text = c;
            it = widths.emplace(c, txtSentence->bounds().size.x).first;
        }
        total += it->second;
    }
    // The label was used for measuring, so the sentence is put back before anything is drawn.
    txtSentence->text = kept;
    return total;
}
