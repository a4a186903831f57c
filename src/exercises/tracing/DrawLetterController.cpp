/*
 * Takes one letter through its stages as a chain of routines driven by a few shared fields.
 * StartNow begins it: the intro speaks and shows the letter, then Update polls the static flags
 * numberOK and wrongAnswer, which StageControl turns into SayNumber or WrongAnimation. SayNumber
 * raises stageCount and prepares the next stage. In the third stage CheckLetter takes over, with
 * lastStep counting the letters found, and Complete ends the letter. The field stage must hold the
 * chosen letter before StartNow is called. BackToLetterChoose resets the counters and cells and
 * hands control back to the board through InitExercise.
 */
#include "exercises/tracing/DrawLetterController.h"

#include <algorithm>
#include <cctype>

#include "exercises/tracing/DrawLetterGameControl.h"
#include "exercises/tracing/ExerciseController.h"
#include "exercises/tracing/TracingPieces.h"
#include "exercises/tracing/TracingServerSeam.h"
#include "interaction/SceneManager.h"
#include "interaction/ScriptAnimCharacter.h"
#include "learner/AccountManager.h"
#include "learner/KidData.h"
#include "learner/KidState.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/device/Analytics.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "server/EncodeJSON.h"
#include "services/ContentManager.h"
#include "services/Utils.h"

using namespace vl;

namespace {
// std::tolower is undefined for negative values other than EOF, so each byte passes through
// unsigned char first.
std::string LowerOf(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
std::string UpperOf(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
// Host speech is loaded from Resources, while PlaySound gets its clips from ContentManager.
std::shared_ptr<AudioClip> TalkClip(const std::string& key) { return Resources::Load<AudioClip>(key); }
}  // namespace

// The quoted names are how these members are reached by text: HighlightMe, for one, sends
// "CheckLetter", so a changed string fails at run time and not at compile time.
void DrawLetterController::Describe(Describer<DrawLetterController>& d) {
    d.field("stage", &DrawLetterController::stage);
    d.field("block", &DrawLetterController::block);
    d.field("NumbersHolder", &DrawLetterController::NumbersHolder);
    d.field("MatchLetters", &DrawLetterController::MatchLetters);
    d.field("Music", &DrawLetterController::Music);
    d.field("drawLetterGameControl", &DrawLetterController::drawLetterGameControl);
    d.field("LevelController", &DrawLetterController::LevelController);
    d.field("screenButton", &DrawLetterController::screenButton);
    d.message("StartNow", &DrawLetterController::StartNow);
    d.message("MsgPlayInstruction", &DrawLetterController::MsgPlayInstruction);
    d.message("CheckLetter", &DrawLetterController::CheckLetter);
    d.message("BackToLetterChoose", &DrawLetterController::BackToLetterChoose);
    d.message("PlaySound", &DrawLetterController::PlaySound);
}
VL_COMPONENT(DrawLetterController)

std::string DrawLetterController::Lower() const { return LowerOf(stage); }
std::string DrawLetterController::Upper() const { return UpperOf(stage); }

// Null until StartNow has found the character, and also when the character has no source, so
// callers test the result.
AudioSource* DrawLetterController::HostAudio() const {
    return character ? character->GetComponent<AudioSource>() : nullptr;
}

void DrawLetterController::SetHostCollider(bool on) {
    if (character)
        if (auto* c = character->GetComponent<BoxCollider2D>()) c->SetEnabled(on);
}

// An empty name does nothing and an unknown clip is just logged, so a missing sound does not stop
// the routine that asked for it.
void DrawLetterController::PlaySound(const std::string& name) {
    if (name.empty()) return;
    auto clip = ContentManager::Shared().Load<AudioClip>(name);
    if (!clip) {
        Log::Info("Sound is null !!!");
        return;
    }
    Camera* cam = Camera::main();
    AudioSource::PlayClipAtPoint(clip, cam ? cam->transform()->position() : Vector3{}, 1);
}

// Runs again for each new letter: the host volume, introAnimation and the letter object are set
// afresh, which also undoes the volume 0 that GoBack leaves on the host.
void DrawLetterController::StartNow() {
    character = GameObject::FindWithTag("Character");
    if (auto* a = HostAudio()) a->volume = 1;
    startTime = EncodeJSON::UtcTime();
    if (character) {
        if (auto* anim = character->GetComponent<Animation>()) anim->Play("mole_enter_game");
        CharacterControl = character->GetComponent<ScriptAnimCharacter>();
    } else {
        Log::Error("LevelManager :: Start :: no character found");
    }
    if (block) block->SetActive(true);
    introAnimation = 0;
    // The flag is static and outlives a letter; left set, it would make StageControl conclude the
    // first stage at once.
    numberOK = false;
    thisCamera = Camera::main();
    introRoutine_ = StartRoutine(Intro(), "Intro");
    ResetNumber();
    // Update returns early until this is set, so it comes after the camera and the letter are in
    // place.
    isStarted = true;
}

// Replaces the letter under NumbersHolder with a copy of the template for stage and shows just its
// image; the other children stay hidden until StartGame.
void DrawLetterController::ResetNumber() {
    if (!NumbersHolder) return;
    NumbersHolder->gameObject()->SetActive(true);
    for (Transform* c : NumbersHolder->children())
        if (c->gameObject()->name() != "guidelines") Object::Destroy(c->gameObject());
    // The case of stage picks the template: "A" gives Prefabs/Letters/LetterA and "a" gives
    // Prefabs/Letters/Letter_a.
    std::string key = stage == UpperOf(stage) ? "Prefabs/Letters/Letter" + stage : "Prefabs/Letters/Letter_" + stage;
    auto tmpl = Resources::Load<Template>(key);
    if (!tmpl) {
        Log::Error("DrawLetterController :: no letter template " + key);
        return;
    }
    GameObject* letter = Object::Instantiate(*tmpl, NumbersHolder->gameObject());
    numberNow = letter;
    numAlpha = letter->transform()->Find("Letter_image");
    numTrace = letter->transform()->Find("Letter_Points");
    for (Transform* c : letter->transform()->children()) c->gameObject()->SetActive(false);
    if (numAlpha) numAlpha->gameObject()->SetActive(true);
}

// The reverse of the view ResetNumber leaves: the image goes and the other children appear. The
// intro and the first tap may both call it; a second call leaves the same state.
void DrawLetterController::StartGame() {
    if (!numberNow) return;
    for (Transform* c : numberNow->transform()->children()) c->gameObject()->SetActive(true);
    if (numAlpha) numAlpha->gameObject()->SetActive(false);
}

Routine DrawLetterController::Intro() {
    co_await Wait(0.2f);
    auto* own = GetComponent<AudioSource>();
    for (;;) {
        if ((!own || !own->isPlaying()) && introAnimation == 0) {
            introAnimation = 1;
            co_await Wait(0.2f);
            StartRoutine(PlayInstructions(), "PlayInstructions");
        }
        if ((!own || !own->isPlaying()) && introAnimation == 1) {
            introAnimation = 2;
            co_await Wait(1);
            StartRoutine(IntroNumber(), "IntroNumber");
            co_return;
        }
        // A tap has set introAnimation to 3 and Update has already called StartGame, so nothing is
        // left to do here.
        if (introAnimation >= 2) co_return;
        co_await Wait(0.2f);
    }
}

Routine DrawLetterController::IntroNumber() {
    co_await Wait(1);
    StartGame();
}

// The speech, the letter's sound and the host collider are put in order by waits: the collider
// comes back 1 s after the letter's sound starts. Without CharacterControl the speech length is 0
// and the rest follows at once.
Routine DrawLetterController::PlayInstructions() {
    SetHostCollider(false);
    // The third stage has one instruction per letter to find: lastStep 0 gives
    // drawLetter_lv3_intro1 and lastStep 1 gives drawLetter_lv3_intro2. Stage 2 gives
    // drawLetter_lv2_intro.
    std::string key = stageCount == 3 ? "Audio/drawLetter_lv3_intro" + std::to_string(lastStep + 1)
                                      : "Audio/drawLetter_lv" + std::to_string(stageCount) + "_intro";
    auto clip = TalkClip(key);
    AdviceTalkSound = clip;
    lockAll = false;
    if (block) block->SetActive(false);
    float length = CharacterControl ? CharacterControl->StartAnimationTalk(clip) : 0.f;
    co_await Wait(length);
    PlaySound("Audio/Letters/real_" + Lower());
    Analytics::LogEvent(SceneManager::CurrentSceneName() + " Playing with letter : " + Lower() + " From " +
                        AccountManager::Shared().openedGameFrom);
    co_await Wait(1);
    SetHostCollider(true);
}

void DrawLetterController::MsgPlayInstruction() { StartRoutine(PlayInstructions(), "PlayInstructions"); }

void DrawLetterController::Update() {
    if (!isStarted) return;
    if (Input::GetMouseButtonDown(0)) {
        // The finished intro leaves introAnimation at 2, so the first press is taken here whether
        // or not the intro is still running. The value 3 then closes this branch until the next
        // StartNow.
        if (introAnimation <= 2) {
            introAnimation = 3;
            StartGame();
            if (auto* own = GetComponent<AudioSource>()) own->Stop();
        }
        if (thisCamera && character) {
            // A tap on the host speaks the instructions again, unless its collider is off while it speaks.
            RaycastHit2D tap = Physics2D::GetRayIntersection(thisCamera->ScreenPointToRay(Input::mousePosition()));
            auto* hostBox = character->GetComponent<BoxCollider2D>();
            if (tap.collider && hostBox && tap.collider == hostBox && hostBox->enabled()) MsgPlayInstruction();
        }
        // The host is hit through 2D physics but the home button through 3D physics, so the button
        // needs a ray of its own.
        if (thisCamera) {
            RaycastHit hit;
            if (Physics::Raycast(thisCamera->ScreenPointToRay(Input::mousePosition()), hit) && hit.collider &&
                hit.collider->CompareTag("Button") && hit.gameObject()->name() == "ButtonHome") {
                if (Music) Music->Stop();
                if (auto* own = GetComponent<AudioSource>()) own->Stop();
            }
        }
    }
    // While lockAll is set the two flags are not read; they stay posted and are handled once the
    // lock falls.
    if (!lockAll) StageControl();
}

void DrawLetterController::StageControl() {
    if (stageCount <= 3 && numberOK) {
        // Cleared before the routine starts, so one finished stroke gives one SayNumber. The
        // handle is kept so that GoBack can stop it.
        numberOK = false;
        startRoutine = StartRoutine(SayNumber(), "SayNumber");
    }
    // The flag is dropped even if WrongAnimation declines because the host is speaking, so
    // mistakes do not queue up behind the speech.
    if (wrongAnswer) {
        StartRoutine(WrongAnimation(), "WrongAnimation");
        wrongAnswer = false;
    }
}

// startTime is taken once in StartNow, so the events of one letter share their start and differ in
// end time and stageCount.
void DrawLetterController::SendEndOfLevel() {
    EndGameEvents::RequestEventEndGame(Lower(), startTime, EncodeJSON::UtcTime(), "8", stageCount, true, false, 1, 0, "",
                                       nullptr, "");
}

// Closes the current stage and opens the next. The block covers the conclusion and is lifted again
// by PlayInstructions, which both following stages start.
Routine DrawLetterController::SayNumber() {
    if (block) block->SetActive(true);
    SetHostCollider(false);
    auto clip = TalkClip("Audio/drawLetter_lv" + std::to_string(stageCount) + "_conclusion");
    float length = CharacterControl ? CharacterControl->StartAnimationTalk(clip) : 0.f;
    co_await Wait(length);
    PlaySound("Audio/Letters/real_" + stage);
    if (stageCount < 3) {
        co_await Wait(2);
        co_await Wait(1);
    } else {
        co_await Wait(1);
    }
    if (stageCount <= 2) {
        // Must come before ++stageCount, since the event carries the number of the stage just
        // finished.
        SendEndOfLevel();
        if (numberNow) {
            for (Transform* c : numberNow->transform()->children()) c->gameObject()->SetActive(false);
            if (Transform* holder = numberNow->transform()->Find("ObjectsHolder"))
                for (Transform* c : holder->children()) Object::Destroy(c->gameObject());
        }
        // The finished letter is shown as its plain image for 1 s, with the tracing children
        // hidden and the contents of ObjectsHolder destroyed.
        if (numAlpha) numAlpha->gameObject()->SetActive(true);
        co_await Wait(1);
    }
    if (numAlpha) numAlpha->gameObject()->SetActive(false);
    ++stageCount;
    // From the second stage on the letter is small, which makes ResetNumber choose the Letter_
    // template.
    stage = Lower();
    if (stageCount == 2) {
        ResetNumber();
        StartGame();
        StartRoutine(PlayInstructions(), "PlayInstructions");
    } else if (stageCount == 3) {
        StartRoutine(PlayInstructions(), "PlayInstructions");
        if (NumbersHolder) NumbersHolder->gameObject()->SetActive(false);
        if (MatchLetters) MatchLetters->gameObject()->SetActive(true);
        MixWordsForLevel3();
        if (block) block->SetActive(false);
    }
    SetHostCollider(true);
}

// Gives four cells: the letter in both cases and two others of its kind, vowels with vowels and
// the rest with consonants. For "a" a result may be {"E", "a", "u", "A"}.
std::vector<std::string> DrawLetterController::CellLetters(const std::string& letter) {
    static const char* vowels[] = {"a", "e", "i", "o", "u", "A", "E", "I", "O", "U"};
    static const char* consonants[] = {"l", "m", "n", "p", "c", "t", "s", "r", "L", "M", "N", "P", "C", "T", "S", "R"};
    std::string up = UpperOf(letter);
    bool vowel = std::any_of(std::begin(vowels), std::end(vowels), [&](const char* v) { return UpperOf(v) == up; });
    std::vector<std::string> pool;
    if (vowel) pool.assign(std::begin(vowels), std::end(vowels));
    else pool.assign(std::begin(consonants), std::end(consonants));
    // Both cases of the letter leave the pool, so each right answer appears once. At least 8
    // entries remain (10 vowels less 2), so pool[0] and pool[1] exist.
    pool.erase(std::remove_if(pool.begin(), pool.end(), [&](const std::string& p) { return UpperOf(p) == up; }),
               pool.end());
    Utils::Shuffle(pool);
    std::vector<std::string> cells{pool[0], pool[1], up, LowerOf(letter)};
    Utils::Shuffle(cells);
    return cells;
}

void DrawLetterController::MixWordsForLevel3() {
    if (!MatchLetters) return;
    std::vector<std::string> letters = CellLetters(stage);
    int index = 0;
    for (Transform* cell : MatchLetters->children()) {
        // Cell i is tied to letters[i], so a skipped cell uses up its letter too; children past
        // the fourth are left alone.
        int i = index++;
        if (i >= static_cast<int>(letters.size())) break;
        auto* r = cell->gameObject()->GetComponentInChildren<SpriteRenderer>();
        // A cell that already shows a sprite keeps it. GoBack empties the sprites, which is what
        // lets the next letter fill them.
        if (!r || r->sprite()) continue;
        const std::string& l = letters[static_cast<size_t>(i)];
        r->SetSprite(Resources::Load<Sprite>((l == UpperOf(l) ? "Sprites/Maj/" : "Sprites/Min/") + l));
    }
}

// Reads the cell's letter from its text or, failing that, from the first character of its sprite
// name, and compares it with the one lastStep asks for.
void DrawLetterController::CheckLetter(GameObject* cell) {
    if (!cell) return;
    std::string letter;
    if (auto* t = cell->GetComponentInChildren<TextMesh>(); t && !t->text.empty()) {
        letter = t->text;
    } else if (auto* r = cell->GetComponentInChildren<SpriteRenderer>(); r && r->sprite() && !r->spriteName().empty()) {
        letter = r->spriteName().substr(0, 1);
    }
    // An emptied cell is not an answer.
    if (letter.empty()) return;
    // After both letters are found the expectation is empty; the letter read is not, so any later
    // tap counts as wrong.
    std::string expected = lastStep == 0 ? Upper() : lastStep == 1 ? Lower() : "";
    if (letter != expected) {
        StartRoutine(WrongAnimation(), "WrongAnimation");
        return;
    }
    if (lastStep == 0) {
        if (block) block->SetActive(true);
        // LastCall waits 1 s before it asks for instructions. By then lastStep is 1, so the host
        // speaks the text for the small letter.
        StartRoutine(LastCall(), "LastCall");
    } else if (lastStep == 1) {
        SendEndOfLevel();
        startRoutine = StartRoutine(Complete(), "Complete");
    }
    if (lastStep <= 1) {
        if (auto* h = cell->GetComponent<HighlightMe>()) {
            h->ChangeHighlight(true);
            // hold makes HighlightMe::OnMouseUp leave the found letter lit; GoBack clears it.
            h->hold = true;
        }
        PlaySound("1_lv1_good_answer");
        if (cell->transform()->childCount() > 0)
            if (auto* ps = cell->transform()->GetChild(0)->gameObject()->GetComponent<ParticleSystem>()) ps->Play();
        ++lastStep;
    }
}

// Keeps the block up between the two letters of the third stage, then has the next instruction
// spoken.
Routine DrawLetterController::LastCall() {
    if (block) block->SetActive(true);
    co_await Wait(1);
    StartRoutine(PlayInstructions(), "PlayInstructions");
    auto* a = HostAudio();
    // The length is that of the clip on the host's source at this moment; without a source or a
    // clip the wait is 0.
    co_await Wait(a && a->clip ? a->clip->length() : 0.f);
    if (block) block->SetActive(false);
}

// CheckLetter keeps this routine in startRoutine, so going back before the save stops it and the
// letter is not recorded.
Routine DrawLetterController::Complete() {
    float length = CharacterControl ? CharacterControl->StartAnimationTalk(TalkClip("Audio/drawLetter_lv3_conclusion1")) : 0.f;
    co_await Wait(length);
    std::string small = Lower();
    PlaySound("Audio/Letters/real_" + small);
    co_await Wait(1);
    static const std::string quiet = "aeiouhkqwxy";
    // Letters in quiet skip the second conclusion: "a" goes straight to saving, while "b" gets
    // drawLetter_lv3_conclusion2 and then the clip named "b".
    if (small.size() != 1 || quiet.find(small[0]) == std::string::npos) {
        length = CharacterControl ? CharacterControl->StartAnimationTalk(TalkClip("Audio/drawLetter_lv3_conclusion2")) : 0.f;
        co_await Wait(length);
        PlaySound(small);
    }
    // Without a current child there is nobody to credit: nothing is saved.
    if (KidDataPtr kid = AccountManager::Shared().CurrentKid()) {
        auto& drawn = kid->state->lettersAlreadyDrawn;
        // The letter is stored small and once, however often it is traced; SetStars looks it up in
        // the same form.
        if (std::find(drawn.begin(), drawn.end(), small) == drawn.end()) drawn.push_back(small);
        kid->SetFlagUpdate(KidFlagUpdate::STATE_UPDATE);
        AccountManager::Shared().SaveUserData();
    }
    SceneManager::Shared().LoadScene("SceneMenu", TransitionType::NONE);
    co_await Wait(1);
}

// Declines while another wrong animation holds lockAll or the host is speaking. Otherwise lockAll
// keeps StageControl idle for the 1 s that the animation runs.
Routine DrawLetterController::WrongAnimation() {
    auto* a = HostAudio();
    if (lockAll || (a && a->isPlaying())) co_return;
    lockAll = true;
    if (CharacterControl) CharacterControl->StartAnimationWrong(0);
    co_await Wait(1);
    if (CharacterControl) CharacterControl->StartAnimationStand();
    lockAll = false;
}

void DrawLetterController::BackToLetterChoose() { StartRoutine(GoBack(), "GoBack"); }

// Puts back what StartNow and the stages rely on: counters at their first values, empty cells and
// no held highlights. InitExercise comes near the end, once the letter is put away.
Routine DrawLetterController::GoBack() {
    // Stops a running SayNumber or Complete, which would otherwise raise stageCount or load the
    // menu after the return.
    if (startRoutine) StopRoutine(startRoutine);
    startRoutine = {};
    if (screenButton) screenButton->SetActive(false);
    co_await Wait(0.5f);
    stageCount = 1;
    lastStep = 0;
    // Hides the holder with the letter in it; ResetNumber switches the holder on again.
    if (numberNow && numberNow->transform()->parent()) numberNow->transform()->parent()->gameObject()->SetActive(false);
    if (MatchLetters)
        for (Transform* cell : MatchLetters->children()) {
            if (auto* t = cell->gameObject()->GetComponentInChildren<TextMesh>()) t->text = "";
            else if (auto* r = cell->gameObject()->GetComponentInChildren<SpriteRenderer>()) r->SetSprite(nullptr);
            if (auto* h = cell->gameObject()->GetComponent<HighlightMe>()) h->hold = false;
        }
    PlaySound("Audio/mole_leave");
    if (character)
        if (auto* anim = character->GetComponent<Animation>()) anim->Play("mole_leave_game");
    if (auto* own = GetComponent<AudioSource>()) own->Stop();
    // Silences the host while the board is shown; StartNow turns it up to 1 again.
    if (auto* a = HostAudio()) a->volume = 0;
    if (drawLetterGameControl) drawLetterGameControl->InitExercise();
    if (block) block->SetActive(false);
}
