/*
 * Takes a typed first name through to a new child profile, with a voice recording of the name on
 * the way. OnValidate stores the name in currentWord and looks for a clip of it; Display then
 * offers recording, or listening and playing, and a further press on the same button runs
 * GoToMenu, which creates the child and loads the menu. Lookup, saving and playback all use
 * currentWord, so it must be set before the record popup opens. The two routine handles let a
 * second tap stop a recording or playback early.
 */
#include "onboarding/IntroManager.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "interaction/SceneManager.h"
#include "learner/AccountManager.h"
#include "learner/NameProvider.h"
#include "learner/WordText.h"
#include "onboarding/LoginEntryPoints.h"
#include "onboarding/ScriptLogin.h"
#include "onboarding/ScrollPanels.h"
#include "parents/MenuEquation.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Microphone.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "services/ConstantPath.h"
#include "services/ContentManager.h"
#include "services/FileManager.h"
#include "services/Utils.h"

using namespace vl;

namespace {
// The greyed label of a name that still needs its recording (129/255, alpha 128/255).
const Color kGreyed(0.5058824f, 0.5058824f, 0.5058824f, 0.5019608f);
const Color kWhite(1, 1, 1, 1);
constexpr const char* kTouchTheMic = "Touchez le micro pour enregistrer";
}  // namespace

// The message names serve callers that have only a string: GoToMenu starts SpinLoading that way,
// so its entry here is needed although no button has to send it.
void IntroManager::Describe(Describer<IntroManager>& d) {
    d.field("menuEq", &IntroManager::menuEq);
    d.field("uiLogin", &IntroManager::uiLogin);
    d.field("firstName", &IntroManager::firstName);
    d.field("header", &IntroManager::header);
    d.field("body", &IntroManager::body);
    d.field("fstNameRecord", &IntroManager::fstNameRecord);
    d.field("record", &IntroManager::record);
    d.field("listen", &IntroManager::listen);
    d.field("mainUI", &IntroManager::mainUI);
    d.field("recordPopup", &IntroManager::recordPopup);
    d.field("recordingPopup", &IntroManager::recordingPopup);
    d.field("headerPopup", &IntroManager::headerPopup);
    d.field("scroller", &IntroManager::scroller);
    d.field("loadingImage", &IntroManager::loadingImage);
    d.field("validate", &IntroManager::validate);
    d.field("recordButton", &IntroManager::recordButton);
    d.field("volume1", &IntroManager::volume1);
    d.field("volume2", &IntroManager::volume2);
    d.field("micGain", &IntroManager::micGain);
    d.message("OnValidate", &IntroManager::OnValidate);
    d.message("NameChange", &IntroManager::NameChange);
    d.message("OpenRecordPopup", &IntroManager::OpenRecordPopup);
    d.message("HitRecordButton", &IntroManager::HitRecordButton);
    d.message("HitListen", &IntroManager::HitListen);
    d.message("ShowUILoginAfterEquation", &IntroManager::ShowUILoginAfterEquation);
    d.message("GoToAccountConnexion", &IntroManager::GoToAccountConnexion);
    d.message("SpinLoading", &IntroManager::SpinLoading);
}
VL_COMPONENT(IntroManager)

void IntroManager::Awake() {
    devices = Microphone::devices();
    recording = false;
    listening = false;
    audio = GetComponent<AudioSource>();
    if (!audio) audio = gameObject()->AddComponent<AudioSource>();
}

void IntroManager::Start() {
    // SetLabel and OnValidate both depend on this label, so it is looked up before anything can be
    // pressed.
    if (validate) validateButtonText = validate->gameObject()->GetComponentInChildren<UILabel>();
    if (mainUI) mainUI->SetActive(true);
    if (recordPopup) recordPopup->SetActive(false);
    if (record) record->SetActive(false);
    if (listen) listen->SetActive(false);
    if (loadingImage) loadingImage->SetActive(false);
    // The profile kept from play before a sign-in belongs to nobody signed in:
    // a parent who is signed in (adding a child from the garden) keeps the account.
    if (!AccountManager::Shared().IsConnected()) AccountManager::Shared().UseNonLoggedInAccount();
    // The flag is a one-time request, set by the garden's sign before it loads the intro. It is
    // put back to 0 at once, so that a later visit starts at the first page.
    if (SceneManager::getFlag() == 1) {
        SceneManager::setFlag(0);
        if (scroller)
            if (auto* panels = scroller->GetComponent<ScrollPanels>()) panels->JumpToPage(ScrollPanels::kNamePage);
    }
}

// The text is more than a caption: OnValidate compares it with kValidez to tell whether a press
// means checking the name or starting the game. Changing it therefore changes what the button
// does.
void IntroManager::SetLabel(const char* text, bool active) {
    if (validate) validate->SetIsEnabled(active);
    if (validateButtonText) {
        validateButtonText->SetText(text);
        validateButtonText->color = active ? kWhite : kGreyed;
    }
}

// Any edit returns the page to its first step: record and listen disappear and the button checks
// again, so a name cannot be played with the result found for an earlier spelling.
void IntroManager::NameChange() {
    if (leaving_) return;
    if (record) record->SetActive(false);
    if (listen) listen->SetActive(false);
    if (validate) validate->gameObject()->SetActive(true);
    SetLabel(kValidez, true);
    if (header) header->SetText("Commencez le jeu");
    if (body) body->SetText("Entrez le mot qui l'intéresse le plus : son prénom !");
}

void IntroManager::OnValidate() {
    // leaving_ is set once and not cleared here, so a second press during the change of scene
    // cannot create a second child, and a late edit cannot bring the button back.
    if (leaving_) return;
    if (validateButtonText && validateButtonText->text != kValidez) {
        leaving_ = true;
        StartRoutine(GoToMenu(), "GoToMenu");
        return;
    }
    currentWord = firstName ? firstName->value() : std::string();
    // Counts characters, not bytes: "Léa" has three and passes, "Lé" has two and is ignored
    // although it takes three bytes.
    if (WordText::Length(currentWord) <= 2) return;
    if (CheckNameExists()) {
        // Drops any earlier take, so that ListenRoutine loads the stored clip of this name
        // instead.
        clipRecord = nullptr;
        Display(DisplayButton::RecordOrListen);
    } else {
        Display(DisplayButton::Record);
    }
}

// Looks in two places: the clip under the name NameProvider gives, then a recording under the name
// as typed, as WAV or MPEG. EndRecord saves under the typed name too, so both must keep using
// currentWord.
bool IntroManager::CheckNameExists() {
    NameProvider* names = NameProvider::Shared();
    const std::string clip = names ? names->GetAudioName(currentWord) : currentWord;
    ContentManager& content = ContentManager::Shared();
    return content.ClipExists(clip) || content.RecordedClipExists(currentWord, AudioType::WAV) ||
           content.RecordedClipExists(currentWord, AudioType::MPEG);
}

// Sets up the page for a name that still needs its recording, or for one that can be heard. Both
// looks put kJouez on the button, so the next press leads to the menu; a missing recording blocks
// that press by disabling the button.
void IntroManager::Display(DisplayButton look) {
    if (look == DisplayButton::Record && !HasMicrophone()) {
        // Nothing can be recorded here: the family starts at once, the name recorded later.
        if (record) record->SetActive(false);
        SetLabel(kJouez, true);
        if (header) header->SetText("Commencez le jeu");
        if (body) body->SetText("Pas de micro ici : le prénom pourra être enregistré plus tard.");
        return;
    }
    if (record) record->SetActive(true);
    if (look == DisplayButton::Record) {
        SetLabel(kJouez, false);
        if (header) header->SetText("Enregistrez le prénom");
        if (body) body->SetText("Enregistrez le prénom pour pouvoir jouer !");
    } else {
        if (listen) listen->SetActive(true);
        SetLabel(kJouez, true);
        if (header) header->SetText("Ecoutez le prénom");
        if (body) body->SetText("Vous pouvez l\u2019enregistrer a\u0300 nouveau ou jouer maintenant !");
    }
}

// Shows the text of the input field, while the recording is saved under currentWord.
void IntroManager::OpenRecordPopup() {
    if (recordingPopup) recordingPopup->SetActive(false);
    if (headerPopup) headerPopup->SetText(kTouchTheMic);
    if (fstNameRecord) fstNameRecord->SetText(firstName ? firstName->value() : std::string());
    if (mainUI) mainUI->SetActive(false);
    if (recordPopup) recordPopup->SetActive(true);
}

void IntroManager::HitRecordButton() {
    const bool wasOn = recording;
    // Flipped before the call, because EndRecord clears the flag itself and can also be reached
    // from RecordRoutine without a second tap.
    recording = !recording;
    if (!wasOn) StartRecord();
    else EndRecord();
}

void IntroManager::StartRecord() {
    // The name must not still be playing from the speaker while the microphone is open.
    if (listening) StopListenToName();
    SetIcon(recordButton ? recordButton->gameObject() : nullptr, "Mic_on");
    if (recordingPopup) recordingPopup->SetActive(true);
    if (headerPopup) headerPopup->SetText("Enregistrement en cours");
    recordRoutine_ = StartRoutine(RecordRoutine(), "RecordRoutine");
}

Routine IntroManager::RecordRoutine() {
    devices = Microphone::devices();
    if (devices.empty()) {
        // Nothing to wait for: the popup goes back to the page with nothing saved.
        EndRecord();
        co_return;
    }
    Log::Info("*Grabs the Mic*");
    // Ends a capture that may still be on before a new one starts.
    Microphone::End("");
    clipRecord = Microphone::Start("", false, static_cast<int>(kRecordSeconds), kRecordFrequency);
    Log::Info("*Turns it on*");
    // The recording runs for its full time unless a second tap calls EndRecord first, which stops
    // this routine during the wait.
    co_await Wait(kRecordSeconds);
    // Cleared first so that EndRecord does not try to stop the routine it is being called from.
    recordRoutine_ = {};
    EndRecord();
}

// The common end of a recording, by tap or by time-out. It resets the flag, the routine, the icon
// and the popup before it saves, then lets CloseRecordPopup choose the look of the page, which has
// to come after saving because that choice may search for the file.
void IntroManager::EndRecord() {
    recording = false;
    if (recordRoutine_.running()) StopRoutine(recordRoutine_);
    recordRoutine_ = {};
    SetIcon(recordButton ? recordButton->gameObject() : nullptr, "Mic_off");
    Microphone::End("");
    Log::Info("*Drops the Mic*");
    if (recordingPopup) recordingPopup->SetActive(false);
    if (headerPopup) headerPopup->SetText(kTouchTheMic);
    recordLevel = 0.f;
    // Without a capture there is nothing to write: an empty file would pass for the name's voice.
    if (clipRecord && clipRecord->samples() > 0) {
        // samples() counts per channel, so the buffer is multiplied by the channels: 1000 samples
        // in stereo need 2000 floats. If GetData fails, no file is written.
        std::vector<float> samples(static_cast<size_t>(clipRecord->samples()) * static_cast<size_t>(std::max(1, clipRecord->channels())));
        if (clipRecord->GetData(samples, 0))
            FileManager::SaveAudioClip(samples, clipRecord->channels(), clipRecord->frequency(),
                                       ConstantPath::getParentsSoundPath(currentWord));
    }
    CloseRecordPopup();
}

// Display is called after mainUI is back, and decides from the clip in memory or a stored one
// whether listening can be offered.
void IntroManager::CloseRecordPopup() {
    if (mainUI) mainUI->SetActive(true);
    if (recordPopup) recordPopup->SetActive(false);
    // With no microphone nothing was saved: the name keeps the look it had.
    if (clipRecord || CheckNameExists()) Display(DisplayButton::RecordOrListen);
    else Display(DisplayButton::Record);
}

// Drives the two volume bars from the latest 64 samples of the running capture.
void IntroManager::LateUpdate() {
    // A clip shorter than the window would give the clamp below an upper bound under its lower
    // one, which std::clamp does not allow.
    if (!recording || !clipRecord || clipRecord->samples() < 64) return;
    // The window ends just behind the write position: at position 1000 it covers samples 935 to
    // 998. Near the start, at position 30 for example, it begins at 0.
    const int start = std::clamp(Microphone::GetPosition("") - 65, 0, clipRecord->samples() - 64);
    std::vector<float> window(64 * static_cast<size_t>(std::max(1, clipRecord->channels())));
    if (!clipRecord->GetData(window, start)) return;
    float peak = 0.f;
    // Squaring drops the sign, so a sample of -0.8 counts as 0.64 and the root below gives back
    // 0.8.
    for (size_t i = 0; i < 64; ++i) peak = std::max(peak, window[i] * window[i]);
    // Averaging with the previous level smooths the bars: a steady peak of 0.8 gives 0.4, 0.6,
    // then 0.7 from one frame to the next.
    recordLevel = (std::sqrt(peak) + recordLevel) * 0.5f;
    // micGain is the level that fills a bar: 0.4 with a gain of 0.5 shows 0.8. A gain of zero or
    // less shows nothing instead of dividing by it.
    const float shown = micGain > 0 ? recordLevel / micGain : 0.f;
    if (volume1) volume1->SetValue(shown);
    if (volume2) volume2->SetValue(shown);
}

// The same toggle as for recording: the flag changes first, since both ListenRoutine and
// StopListenToName clear it themselves.
void IntroManager::HitListen() {
    const bool wasOn = listening;
    listening = !listening;
    if (!wasOn) StartListenToName();
    else StopListenToName();
}

void IntroManager::StartListenToName() {
    SetIcon(listen.get(), "Listen_on");
    listenRoutine_ = StartRoutine(ListenRoutine(), "ListenRoutine");
}

Routine IntroManager::ListenRoutine() {
    // A take made in this session is played straight from memory; only without one is a clip
    // loaded by name. The holder is shared so that the callback can still write to it if this
    // routine is stopped during the load.
    auto clip = std::make_shared<std::shared_ptr<AudioClip>>(clipRecord);
    if (!*clip) {
        NameProvider* names = NameProvider::Shared();
        const std::string name = names ? names->GetAudioName(currentWord) : currentWord;
        // Named first: a capturing lambda must not stand inside the co_await (see Routine.h).
        std::function<void(std::shared_ptr<AudioClip>)> keep = [clip](std::shared_ptr<AudioClip> c) { *clip = std::move(c); };
        RoutineHandle load = StartRoutine(Utils::LoadAudioClip(name, keep, 1.0f));
        co_await load;
    }
    if (*clip && audio) {
        audio->Stop();
        audio->clip = *clip;
        audio->Play();
        // Waits for the length of the clip, so that the icon goes off when the sound ends.
        co_await Wait((*clip)->length());
    }
    // No clip within the time-out: nothing plays, and the button says so at once.
    listening = false;
    SetIcon(listen.get(), "Listen_off");
    listenRoutine_ = {};
}

void IntroManager::StopListenToName() {
    listening = false;
    SetIcon(listen.get(), "Listen_off");
    if (audio) audio->Stop();
    // Left running, the routine would wake after its wait and switch off the flag and icon of a
    // playback started since.
    if (listenRoutine_.running()) StopRoutine(listenRoutine_);
    listenRoutine_ = {};
}

// Expects a child called "Icon" with a UISprite; without them, or without a button, nothing
// changes. "Mic_on" is loaded as "Sprites/Mic_on", and a sprite that is not found leaves the old
// one in place.
void IntroManager::SetIcon(GameObject* button, const char* spriteName) {
    if (!button) return;
    Transform* icon = button->transform()->Find("Icon");
    auto* sprite = icon ? icon->gameObject()->GetComponent<UISprite>() : nullptr;
    if (!sprite) return;
    if (auto s = Resources::Load<Sprite>(std::string("Sprites/") + spriteName)) sprite->SetSprite(s);
    else Log::Warning(std::string("IntroManager :: no sprite ") + spriteName);
}

Routine IntroManager::GoToMenu() {
    if (validate) validate->gameObject()->SetActive(false);
    if (loadingImage) loadingImage->SetActive(true);
    StartRoutine("SpinLoading");
    AccountManager& account = AccountManager::Shared();
    // Always a new profile: reviving a deleted one would hand its progress and coins to this child.
    KidDataPtr kid = account.CreateFreshLocalKid(currentWord);
    // The child must be current before the save, so that the choice is stored with it. If creation
    // fails, the menu is loaded all the same, with the current child left as it was.
    if (kid) {
        account.SetCurrentKid(kid);
        account.SaveUserData();
    } else {
        Log::Error("IntroManager :: GoToMenu could not create the child");
    }
    // Gives the loading image a frame on screen before the scene change starts.
    co_await NextFrame();
    SceneManager::Shared().LoadScene("SceneMenu", TransitionType::NONE);
}

// Has no end of its own: it turns the image by 2 degrees per frame, one full turn in 180 frames,
// and rests while there is no image.
Routine IntroManager::SpinLoading() {
    for (;;) {
        if (loadingImage) {
            Transform* t = loadingImage->transform();
            t->SetLocalEulerAngles(t->localEulerAngles() + Vector3(0, 0, -2.f));
        }
        co_await NextFrame();
    }
}

void IntroManager::ShowUILoginAfterEquation() {
    if (!menuEq) {
        // Never a road to the parents' screens without the gate.
        Log::Error("IntroManager :: no parents' gate in this scene");
        return;
    }
    // Copied so that the callback, which may run long after this method returns, does not depend
    // on this component. It tests the reference again because the object may be gone by then.
    Ref<GameObject> login = uiLogin;
    menuEq->Show([login] {
        if (!login) return;
        login->SetActive(true);
        // The sign-in template keeps its panel closed until it is asked for.
        if (Transform* panel = login->transform()->Find("Panel")) panel->gameObject()->SetActive(true);
    });
}

void IntroManager::GoToAccountConnexion() {
    GoToLoginScreen::OpenLoginScene(static_cast<int>(LoginDisplayMode::modeMailExistingAccount));
}
