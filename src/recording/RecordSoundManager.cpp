/*
 * Runs the popup in which a child's first name is typed, recorded, listened to and saved.
 * currentStatus drives it: StatusController shows the controls for editing, submitted or
 * recording, and LateUpdate does the work each frame needs. OnEnable starts OpenRoutine, which
 * fills the field; OnSubmit checks a name and keeps it in currentWord. RecordWord starts a capture
 * or stops it by hand, RecordRoutine ends one that runs its full time, and both save through
 * SaveRecording. SaveKidAndClose writes the name to the account and deactivates the popup.
 */
#include "recording/RecordSoundManager.h"

#include <algorithm>
#include <cmath>

#include "learner/AccountManager.h"
#include "learner/KidData.h"
#include "learner/NameProvider.h"
#include "learner/WordText.h"
#include "platform/anim/Tween.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Microphone.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/Utf8.h"
#include "services/AudioManager.h"
#include "services/ConstantPath.h"
#include "services/ContentManager.h"
#include "services/FileManager.h"
#include "services/Utils.h"

using namespace vl;

VL_COMPONENT(RecordSoundManager)

void RecordSoundManager::Describe(Describer<RecordSoundManager>& d) {
    d.field("textField", &RecordSoundManager::textField);
    d.field("labelInstruction", &RecordSoundManager::labelInstruction);
    d.field("labelRecord", &RecordSoundManager::labelRecord);
    d.field("btnValidateInput", &RecordSoundManager::btnValidateInput);
    d.field("btnMicro", &RecordSoundManager::btnMicro);
    d.field("recordInProgress", &RecordSoundManager::recordInProgress);
    d.field("btnSoundExists", &RecordSoundManager::btnSoundExists);
    d.field("btnClose", &RecordSoundManager::btnClose);
    d.field("gauge", &RecordSoundManager::gauge);
    d.field("errorLabel", &RecordSoundManager::errorLabel);
    d.field("listGoToDisableAtStart", &RecordSoundManager::listGoToDisableAtStart);
    d.field("listGoSendUpdateMenu", &RecordSoundManager::listGoSendUpdateMenu);
    d.field("micGain", &RecordSoundManager::micGain);
    d.field("DEBUG", &RecordSoundManager::DEBUG);
    d.message("OnSubmit", &RecordSoundManager::OnSubmit);
    d.message("ValidateInput", &RecordSoundManager::ValidateInput);
    d.message("FocusInput", &RecordSoundManager::FocusInput);
    d.message("RecordWord", &RecordSoundManager::RecordWord);
    d.message("ListenWord", &RecordSoundManager::ListenWord);
    d.message("SaveKidAndClose", &RecordSoundManager::SaveKidAndClose);
    // ErrorMessage gives this name to its tweens as a string, so the two must stay the same.
    d.message("SetErrorAlpha", &RecordSoundManager::SetErrorAlpha);
}

namespace {

// Asks only for recorded clips, as WAV and then as MPEG; the callers ask for embedded clips
// separately through ClipExists.
bool RecordedOrBuiltIn(const std::string& soundName) {
    auto& content = ContentManager::Shared();
    return content.RecordedClipExists(soundName, AudioType::WAV) || content.RecordedClipExists(soundName, AudioType::MPEG);
}

}  // namespace

// Strips blanks at both ends and keeps inner ones: " Anne Marie " becomes "Anne Marie". Blanks
// alone give "", which SaveRecording treats as no word. The blanks are ASCII bytes, so no UTF-8
// character is cut.
std::string RecordSoundManager::Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

float RecordSoundManager::CapturePeak(const AudioClip& clip) {
    // Fewer samples cannot fill the window, and the upper bound of the clamp below would fall
    // under 0.
    if (clip.samples() < 64) return 0;
    // The window of 64 lies just behind the write position: position 1000 reads 935 to 998. Near
    // the start it is held at 0, so position 30 reads 0 to 63.
    int start = std::clamp(Microphone::GetPosition("") - 65, 0, clip.samples() - 64);
    std::vector<float> window(64);
    if (!clip.GetData(window, start)) return 0;
    float peak = 0;
    // Squaring drops the sign, so the root of the largest square is the largest absolute sample:
    // -0.5 and 0.3 give 0.25, then 0.5.
    for (float v : window) peak = std::max(peak, v * v);
    return std::sqrt(peak);
}

size_t RecordSoundManager::Utf16Length(const std::string& utf8) {
    size_t n = 0;
    // Characters above U+FFFF take two UTF-16 units, so such a character counts as 2 here and as 1
    // in Utf8::Length.
    for (char32_t c : Utf8::Decode(utf8)) n += c >= 0x10000 ? 2 : 1;
    return n;
}

int RecordSoundManager::RecordingSeconds(size_t utf16Units) {
    // Single precision and halves to even, so that 5 characters give 2 s and 15 give 4 s.
    float r = static_cast<float>(utf16Units + 20) * 0.1f;
    int seconds = static_cast<int>(std::nearbyint(r));
    // An empty text gives 2 s and 40 units give 6 s; 100 units would give 12 s and are held at 10.
    return std::clamp(seconds, 2, 10);
}

// Works on code points because the first letter may take several bytes: "élodie" splits into "é"
// and "lodie". Bytes that are not valid UTF-8 come back as U+FFFD.
std::string RecordSoundManager::UppercaseFirst(const std::string& text) {
    if (text.empty()) return "";
    std::u32string cps = Utf8::Decode(text);
    if (cps.empty()) return text;
    std::string first = Utf8::Encode(cps.front());
    return WordText::Upper(first) + Utf8::Encode(cps.substr(1));
}

// Checks the capture, trims it and writes it where the parents' recording of `word` belongs. Each
// failure is logged and returns false. The write comes last, so a capture refused by the checks
// leaves an earlier file as it was.
bool RecordSoundManager::SaveRecording(const std::shared_ptr<AudioClip>& clip, int capturedSamples,
                                       const std::string& word, const char* who) {
    const std::string prefix = std::string(who) + " :: SaveSound :: ";
    if (!clip || capturedSamples <= 0 || Trim(word).empty()) {
        Log::Warning(prefix + "nothing to save (no recording or no word)");
        return false;
    }
    // Only the captured part is read, as a clip stopped early has an unused rest: 44100 samples
    // captured out of 132300, in one channel, make 44100 floats.
    std::vector<float> samples(static_cast<size_t>(std::min(capturedSamples, clip->samples()) * clip->channels()));
    if (!clip->GetData(samples, 0)) {
        Log::Warning(prefix + "the recording has no samples");
        return false;
    }
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::fabs(v));
    if (peak < kSilentPeak) {
        // A muted input would hide the game's clip or replace a good recording.
        Log::Warning(prefix + "the recording of \"" + word + "\" is silent, not kept");
        return false;
    }
    std::vector<float> trimmed = FileManager::TrimSilence(samples, clip->channels(), clip->frequency(), 0.05f);
    const std::string path = ConstantPath::getParentsSoundPath(word, "wav");
    if (!FileManager::SaveAudioClip(trimmed, clip->channels(), clip->frequency(), path)) {
        Log::Error(prefix + "cannot write " + path);
        return false;
    }
    Log::Info(prefix + "saved " + path);
    return true;
}

void RecordSoundManager::Start() {
    // The device list is read once, whether the component starts or RecordWord asks for it first.
    if (!devicesRead_) {
        devices = Microphone::devices();
        devicesRead_ = true;
    }
}

void RecordSoundManager::OnEnable() {
    for (auto& go : listGoToDisableAtStart)
        if (go) go->SetActive(false);
    KidDataPtr kid = AccountManager::Shared().CurrentKid();
    // Done at once, since OpenRoutine touches the popup only after its delay.
    ManageCloseBtn(kid ? kid->firstname.value_or("") : "");
    StartRoutine(OpenRoutine(), "OpenRoutine");
}

void RecordSoundManager::OnDisable() {
    for (auto& go : listGoToDisableAtStart)
        if (go) go->SetActive(true);
    if (textField) textField->SetFocus(false);
    if (currentStatus == Status::recording) {
        // Closed while recording: the capture ends unsaved, and the next opening starts afresh.
        Microphone::End("");
        currentStatus = Status::submitted;
    }
}

Routine RecordSoundManager::OpenRoutine() {
    co_await Wait(0.2f);
    KidDataPtr kid = AccountManager::Shared().CurrentKid();
    std::string name = kid ? kid->firstname.value_or("") : "";
    if (!textField) co_return;
    // A default name is no real answer, so the field opens empty and focused. A real name is
    // submitted straight away, as if the user had validated it.
    if (AccountManager::Shared().IsDefaultKidName(name)) {
        textField->SetValue("");
        textField->SetFocus(true);
        currentStatus = Status::editing;
        StatusController();
    } else {
        textField->SetValue(name);
        ValidateInput();
    }
}

void RecordSoundManager::Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Offers the close button only when the name has a sound, recorded or embedded. Without a
// NameProvider the name itself serves as the sound's name; an empty one hides the button.
void RecordSoundManager::ManageCloseBtn(const std::string& firstName) {
    NameProvider* names = NameProvider::Shared();
    std::string sound = names ? names->GetAudioName(firstName) : firstName;
    bool has = !sound.empty() && (RecordedOrBuiltIn(sound) || ContentManager::Shared().ClipExists(sound));
    Show(btnClose.get(), has);
}

void RecordSoundManager::OnSubmit(const std::string& word) {
    currentWord = word;
    // Counted in characters, not bytes: "é" takes two bytes but is still too short.
    if (Utf8::Length(word) >= 2) {
        if (AccountManager::Shared().FirstNameAlreadyExistsInOtherKid(word)) {
            // A repeated submit restarts the message instead of leaving two of these routines
            // running.
            StopRoutine("ErrorMessage");
            StartRoutine(ErrorMessage(), "ErrorMessage");
            currentStatus = Status::editing;
        } else {
            currentStatus = Status::submitted;
        }
    } else {
        currentStatus = Status::editing;
    }
    StatusController();
}

void RecordSoundManager::ValidateInput() { OnSubmit(textField ? textField->value() : ""); }

void RecordSoundManager::FocusInput() {
    currentStatus = Status::editing;
    StatusController();
}

void RecordSoundManager::ChangeLabel(const std::string& newKey, UILabel* label) {
    if (!label) return;
    // The key goes in before the message, so that whatever handles the update on the label's
    // object finds the new key.
    label->text = newKey;
    label->gameObject()->SendMessage("TranslateUpdate");
}

void RecordSoundManager::StatusController() {
    struct Display {
        bool labelRecord;
        const char* recordKey;
        const char* instructionKey;
        bool validate, micro, inProgress, listen;
    };
    // One row for each state of the popup. The last four flags stand for the validate button, the
    // microphone, the recording sign and the listen button.
    static const Display kEditing{false, "", "popupScreen.firstName", true, false, false, false};
    static const Display kBuiltIn{true, "popupScreen.clickMicro", "popupScreen.listen", false, true, false, true};
    static const Display kRecorded{true, "popupScreen.record2", "popupScreen.listen", false, true, false, true};
    static const Display kNever{true, "popupScreen.record", "popupScreen.record", false, true, false, false};
    static const Display kRecording{true, "popupScreen.speak", "popupScreen.recordingInProgress", false, true, true, false};

    const Display* d = &kEditing;
    if (currentStatus == Status::submitted) {
        ManageCloseBtn(currentWord);
        NameProvider* names = NameProvider::Shared();
        std::string sound = names ? names->GetAudioName(currentWord) : currentWord;
        // A recording is looked up first, under the word itself, then an embedded clip under the
        // name from NameProvider. A word with both therefore shows the texts for a recorded one; a
        // word with neither has no listen button.
        if (RecordedOrBuiltIn(currentWord)) {
            d = &kRecorded;
            if (DEBUG) Log::Info("Word already recorded : display play, record and validate");
        } else if (!sound.empty() && ContentManager::Shared().ClipExists(sound)) {
            d = &kBuiltIn;
            if (DEBUG) Log::Info("Word already exists in embedded audios");
        } else {
            d = &kNever;
            if (DEBUG) Log::Info("Word has never been recorded : display record and instructions");
        }
    } else if (currentStatus == Status::recording) {
        d = &kRecording;
    }
    if (labelRecord) {
        Show(labelRecord->gameObject(), d->labelRecord);
        if (d->labelRecord) ChangeLabel(d->recordKey, labelRecord.get());
    }
    ChangeLabel(d->instructionKey, labelInstruction.get());
    Show(btnValidateInput.get(), d->validate);
    Show(btnMicro.get(), d->micro);
    Show(recordInProgress.get(), d->inProgress);
    Show(btnSoundExists.get(), d->listen);
}

void RecordSoundManager::SaveCurrentRecording() {
    // The position is the number of samples captured, so it is read before the caller ends the
    // capture.
    capturedSamples_ = Microphone::GetPosition("");
    SaveRecording(clipRecord, capturedSamples_, recordedWord_, "RecordSoundManager");
}

void RecordSoundManager::RecordWord() {
    auto* music = GetComponent<AmbientMusicVolume>();
    // A call during a recording stops it. The position is read before End, and raising recordId_
    // makes the waiting RecordRoutine leave without saving a second time.
    if (currentStatus == Status::recording) {
        if (music) music->unmute();
        capturedSamples_ = Microphone::GetPosition("");
        Microphone::End("");
        ++recordId_;
        currentStatus = Status::submitted;
        SaveRecording(clipRecord, capturedSamples_, recordedWord_, "RecordSoundManager");
        StatusController();
        return;
    }
    if (!devicesRead_) Start();
    if (devices.empty()) {
        Log::Warning("RecordSoundManager :: RecordWord :: no microphone");
        return;
    }
    if (music) music->mute();
    // A longer name gets more time; currentWord stands in when there is no text field.
    int seconds = RecordingSeconds(Utf16Length(textField ? textField->value() : currentWord));
    clipRecord = Microphone::Start("", false, seconds, 44100);
    if (!clipRecord) return;
    // The save uses this copy, so the file belongs to the word for which the capture was started.
    recordedWord_ = currentWord;
    recordLevel = 0;
    int id = ++recordId_;
    StartRoutine(RecordRoutine(id, seconds));
    currentStatus = Status::recording;
    StatusController();
}

Routine RecordSoundManager::RecordRoutine(int id, int seconds) {
    co_await Wait(static_cast<float>(seconds));
    // Lets only the routine of the running capture end it. Recording 1 stopped by hand moves the
    // counter to 2 and the next start to 3, so the routine holding 1 leaves the new capture alone.
    // OnDisable does not raise the counter; there the status test stops the routine.
    if (id != recordId_ || currentStatus != Status::recording) co_return;
    // The music stays muted: it comes back with a stop by hand or the popup's closing.
    currentStatus = Status::submitted;
    SaveCurrentRecording();
    Microphone::End("");
    ++recordId_;
    StatusController();
}

Routine RecordSoundManager::ListenWord() {
    NameProvider* names = NameProvider::Shared();
    std::string sound = names ? names->GetAudioName(currentWord) : currentWord;
    if (DEBUG) Log::Info("currentWord " + currentWord + " audioName " + sound);
    std::shared_ptr<AudioClip> loaded;
    bool done = false;
    // The callback writes to this coroutine's locals by reference, so it must not run after the
    // coroutine has ended.
    co_await Utils::LoadAudioClip(sound, [&](std::shared_ptr<AudioClip> c) {
        loaded = std::move(c);
        done = true;
    }, 1.0f);
    if (!done || !loaded) co_return;
    if (DEBUG) Log::Info("Loaded clip " + loaded->name());
    auto* source = GetComponent<AudioSource>();
    // The source is added at the first listening and found again at later ones.
    if (!source) source = gameObject()->AddComponent<AudioSource>();
    source->clip = loaded;
    co_await Utils::PlayAudioClip(Ref<AudioSource>(source), 1.0f);
}

void RecordSoundManager::SaveKidAndClose() {
    auto& accounts = AccountManager::Shared();
    if (KidDataPtr kid = accounts.CurrentKid()) {
        std::string text = textField ? textField->value() : currentWord;
        if (DEBUG) Log::Info("Changing KidName: " + text);
        // The name changes before the list is sorted, saved and announced, so that these steps
        // work with the new one.
        kid->Rename(text);
        accounts.SortKidList();
        accounts.SaveUserData();
        accounts.NotifyUserUpdate();
    }
    for (auto& go : listGoSendUpdateMenu)
        if (go) go->SendMessage("UpdateMenu");
    // Comes last because it closes the popup; OnDisable then brings back the objects hidden at
    // opening.
    gameObject()->SetActive(false);
}

void RecordSoundManager::SetErrorAlpha(float newAlpha) {
    if (!errorLabel) return;
    // The tween runs 0 to 255: anything above 1 is fully opaque.
    errorLabel->color.a = std::clamp(newAlpha, 0.f, 1.f);
}

Routine RecordSoundManager::ErrorMessage() {
    if (!errorLabel) co_return;
    errorLabel->text = "Ce prénom existe déjà";
    Tween::ValueTo(gameObject(), 0, 255, 0.2f).OnUpdate("SetErrorAlpha");
    // Counted from the start of the fade-in, so the 0.2 s of that tween are part of this second.
    co_await Wait(1.0f);
    Tween::ValueTo(gameObject(), 255, 0, 0.2f).OnUpdate("SetErrorAlpha");
}

void RecordSoundManager::LateUpdate() {
    if (currentStatus == Status::editing) {
        if (!textField) return;
        std::string shown = UppercaseFirst(Trim(textField->value()));
        // Written back only when it differs, so a tidy text is not set again every frame.
        if (shown != textField->value()) textField->SetValue(shown);
        // The same limit of two characters as in OnSubmit, so the button is not offered for a name
        // that would be refused as too short.
        Show(btnValidateInput.get(), Utf8::Length(shown) > 1);
    } else if (currentStatus == Status::recording) {
        if (!clipRecord) return;
        // Moves the level halfway to the new peak each frame, which steadies the gauge: from 0, a
        // constant peak of 0.8 gives 0.4, 0.6, 0.7.
        recordLevel = (CapturePeak(*clipRecord) + recordLevel) * 0.5f;
        // micGain is the level that fills the gauge: at 0.5, a level of 0.4 fills 0.8 of it. At 0
        // or below the gauge stays empty, which avoids dividing by zero.
        if (gauge) gauge->fillAmount = micGain > 0 ? recordLevel / micGain : 0;
    }
}
