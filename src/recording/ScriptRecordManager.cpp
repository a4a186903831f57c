/*
 * Takes a typed word, decides whether it still needs a voice, then records, plays and saves one.
 * SubmitRoutine ends early for a word already owned, in the word bank or with a clip; otherwise it
 * sets currentWord and brings up the recording controls. RecordWord ties the capture to that word
 * in recordedWord_, and SaveSound writes it only while the two agree. With useForFirstNameRecord
 * the same flow names the current child. The toggles switch objects as the field fills or the
 * microphone starts, and the gauge draws the manager's recordLevel.
 */
#include "recording/ScriptRecordManager.h"

#include <algorithm>

#include "interaction/ScriptTooltip.h"
#include "learner/AccountManager.h"
#include "learner/KidData.h"
#include "learner/KidState.h"
#include "learner/NameProvider.h"
#include "learner/WordProvider.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Microphone.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/Utf8.h"
#include "recording/RecordSoundManager.h"
#include "recording/ScriptWordPanel.h"
#include "server/RequestManager.h"
#include "services/ContentManager.h"
#include "services/Utils.h"

using namespace vl;

VL_COMPONENT(ScriptRecordManager)
VL_COMPONENT(ScriptToggleActiveInputField)
VL_COMPONENT(ScriptToggleActiveWhileRecord)
VL_COMPONENT(ScriptRecordGauge)

namespace {

// The comparison is exact, so case and accents count; null entries are skipped.
bool Holds(const WordDataList& box, const std::string& word) {
    return std::any_of(box.begin(), box.end(), [&](const WordDataPtr& w) { return w && w->word == word; });
}

void SetAll(const std::vector<Ref<GameObject>>& list, bool on) {
    for (const auto& go : list)
        if (go) go->SetActive(on);
}

}  // namespace

void ScriptRecordManager::Describe(Describer<ScriptRecordManager>& d) {
    d.field("restrictive", &ScriptRecordManager::restrictive);
    d.field("useForFirstNameRecord", &ScriptRecordManager::useForFirstNameRecord);
    d.field("textField", &ScriptRecordManager::textField);
    d.field("wordGridView", &ScriptRecordManager::wordGridView);
    d.field("rootObject", &ScriptRecordManager::rootObject);
    d.field("loader", &ScriptRecordManager::loader);
    d.field("InfoTooltip", &ScriptRecordManager::InfoTooltip);
    d.field("audioToStop", &ScriptRecordManager::audioToStop);
    d.field("recordButtons", &ScriptRecordManager::recordButtons);
    d.field("validateButton", &ScriptRecordManager::validateButton);
    d.field("DEBUG", &ScriptRecordManager::DEBUG);
    d.message("OnSubmitWord", &ScriptRecordManager::OnSubmitWord);
    d.message("ValidateWord", &ScriptRecordManager::ValidateWord);
    d.message("RecordWord", &ScriptRecordManager::RecordWord);
    d.message("PlayWord", &ScriptRecordManager::PlayWord);
    d.message("SaveSound", &ScriptRecordManager::SaveSound);
    d.message("ValidateChildName", &ScriptRecordManager::ValidateChildName);
    d.message("RevalidateChildName", &ScriptRecordManager::RevalidateChildName);
    d.message("ActivateInput", &ScriptRecordManager::ActivateInput);
    d.message("ActivateAudioSources", &ScriptRecordManager::ActivateAudioSources);
}

void ScriptRecordManager::Awake() {
    // The screen's labels take the account's language: the account is read
    // before they are (a screen opened on its own, before the garden).
    AccountManager::Shared();
}

void ScriptRecordManager::Start() {
    devices = Microphone::devices();
    if (textField && !subscribed_) {
        Ref<ScriptRecordManager> self = this;
        submitToken_ = textField->onSubmit.Add([self](const std::string& text) {
            if (!self) return;
            // The submit runs other code that may end this component, which is why self is tested
            // again before the controls are shown.
            self->OnSubmitWord(text);
            // The return key validates a first name as its button does.
            if (self && self->useForFirstNameRecord && Utf8::Length(text) > 1) self->ShowNameRecordControls(true);
        });
        subscribed_ = true;
    }
    KidDataPtr kid = AccountManager::Shared().CurrentKid();
    if (useForFirstNameRecord && kid && textField) {
        std::string name = kid->firstname.value_or("");
        // A default name is left out of the field, so it is not taken for a name the parent typed.
        if (!AccountManager::Shared().IsDefaultKidName(name)) textField->SetValue(name);
    }
    if (textField) textField->SetFocus(true);
}

void ScriptRecordManager::OnDestroy() {
    if (subscribed_ && textField) textField->onSubmit.Remove(submitToken_);
    subscribed_ = false;
}

void ScriptRecordManager::OnSubmitWord(const std::string& word) {
    Log::Info("On Submit Word : " + word);
    // A submit with text starts a new word and forgets the last saved one. The empty submit made
    // by SaveSound leaves savedWord_ alone, so a later confirm can still read which name was
    // saved.
    if (!word.empty()) savedWord_.clear();
    StartRoutine(SubmitRoutine(word));
}

void ScriptRecordManager::ValidateWord() {
    // Goes through the field's own submit, so the button and the return key reach the same
    // handler.
    if (textField) textField->Submit();
}

// Looks in the word box, then the letter box. No current child, or a child without state, counts
// as not owned.
bool ScriptRecordManager::Owned(const std::string& word) const {
    KidDataPtr kid = AccountManager::Shared().CurrentKid();
    if (!kid || !kid->state) return false;
    if (Holds(kid->state->WordBox(), word)) {
        if (DEBUG) Log::Info("Word found in player wordBox");
        return true;
    }
    if (Holds(kid->state->LetterBox(), word)) {
        if (DEBUG) Log::Info("Word found in player mailBox");
        return true;
    }
    return false;
}

void ScriptRecordManager::InputSubmitted(const std::string& text) {
    if (auto* toggle = GetComponent<ScriptToggleActiveInputField>()) toggle->OnInputSubmited(text);
}

void ScriptRecordManager::TogglePlayButton(bool active) {
    if (auto* toggle = GetComponent<ScriptToggleActiveInputField>()) toggle->TogglePlayButton(active);
}

void ScriptRecordManager::EmptyField() {
    if (textField) textField->SetValue("");
}

// The tests run from the cheapest outcome to the recording: owned, in the bank, has a clip, needs
// a voice. The word is taken by value because the routine can outlive the string its caller
// passed.
Routine ScriptRecordManager::SubmitRoutine(std::string word) {
    // A first name needs at least two characters: "A" stops here with nothing changed, "Al" goes
    // on.
    if (useForFirstNameRecord && Utf8::Length(word) <= 1) co_return;
    if (word.empty()) {
        InputSubmitted("");
        co_return;
    }
    if (restrictive && !useForFirstNameRecord && Owned(word)) {
        if (DEBUG) Log::Info("Word Already in possession");
        if (InfoTooltip) InfoTooltip->ShowText("addWord.alreadyExists");
        EmptyField();
        // The component may be destroyed during the wait, so the routine checks this Ref before it
        // touches a member again.
        Ref<ScriptRecordManager> self = this;
        co_await WaitEndOfFrame{};
        if (!self || !textField) co_return;
        // The field is submitted while empty and the word put back afterwards. Submitting the word
        // itself would lead straight back to this branch.
        textField->Submit();
        textField->SetValue(word);
        InputSubmitted("");
        co_return;
    }
    if (DEBUG) Log::Info("Word does not exists in wordBox/LetterBox");
    const WordDataList& bank = GetWordBank();
    auto found = std::find_if(bank.begin(), bank.end(), [&](const WordDataPtr& w) { return w && w->word == word; });
    if (found != bank.end()) {
        if (DEBUG) Log::Info("Word found in global wordBank");
        if (DEBUG) Log::Info("Word found");
        // A first name found in the bank goes straight to the child: no gift is made and nothing
        // is recorded.
        if (useForFirstNameRecord) {
            SaveChildAndLoadMenu();
            co_return;
        }
        EmptyField();
        // The child's letter box gets its own copy: the database keeps the word as it was.
        WordDataPtr gift = (*found)->Clone();
        gift->from = WordData::GIFT;
        if (auto* panel = wordGridView ? wordGridView->GetComponent<ScriptWordPanel>() : nullptr)
            panel->AddWordToLetterBox(gift);
        InputSubmitted("");
        co_return;
    }
    if (DEBUG) Log::Info("Word not found, add a new one");
    // Set only for a word outside the bank. Recording and saving work on this value rather than on
    // the field, which may change meanwhile.
    currentWord = word;
    NameProvider* names = NameProvider::Shared();
    // Without a name provider the word itself serves as the clip name.
    std::string sound = names ? names->GetAudioName(word) : word;
    Log::Info("Word = " + sound);
    if (!sound.empty() && ContentManager::Shared().ClipExists(sound)) {
        Log::Info("Clip Exists !");
        if (useForFirstNameRecord) {
            SaveChildAndLoadMenu();
            co_return;
        }
        if (auto* panel = wordGridView ? wordGridView->GetComponent<ScriptWordPanel>() : nullptr) panel->CreateNewWord();
        EmptyField();
        co_return;
    }
    InputSubmitted(sound);
    // Done after the toggles have run, so a list of theirs that shows the play button does not
    // have the last word.
    TogglePlayButton(false);
}

// The provider is asked once. The flag is set even when there is none, so the bank then stays
// empty for the life of this component. Callers get a reference and must not keep it beyond that
// life.
const WordDataList& ScriptRecordManager::GetWordBank() {
    if (!wordBankRead_) {
        if (WordProvider* words = WordProvider::Shared()) wordBank = words->GetWordData();
        wordBankRead_ = true;
    }
    return wordBank;
}

// One button starts and stops. The duration follows the text in the field at the time of the
// press, and a missing field counts as empty text.
void ScriptRecordManager::RecordWord() {
    recordTime = RecordSoundManager::RecordingSeconds(RecordSoundManager::Utf16Length(textField ? textField->value() : ""));
    if (devices.empty()) {
        Log::Warning("ScriptRecordManager :: RecordWord :: no microphone");
        return;
    }
    // A running capture is ended whoever began it, but its length is taken only if it was started
    // here.
    if (Microphone::IsRecording("")) {
        if (ownCapture_) capturedSamples_ = Microphone::GetPosition("");
        Microphone::End("");
        if (ownCapture_) capturedSamples_ = Microphone::GetPosition("");
        ownCapture_ = false;
        return;
    }
    // The capture does not loop, so it ends by itself after recordTime seconds. At 44100 samples a
    // second, 3 seconds give room for 132300 samples.
    auto clip = Microphone::Start("", false, recordTime, 44100);
    // A failed start leaves the earlier clip and its word as they were.
    if (!clip) return;
    clipRecord = clip;
    // Fixed at the start, so a word submitted during the capture cannot claim this voice.
    recordedWord_ = currentWord;
    capturedSamples_ = 0;
    ownCapture_ = true;
}

void ScriptRecordManager::Update() {
    bool rec = Microphone::IsRecording("");
    // On the frame the capture is found ended the position is read one last time, then ownership
    // is dropped. Later captures made elsewhere therefore leave this recording's length alone.
    if (ownCapture_) {
        capturedSamples_ = Microphone::GetPosition("");
        if (!rec) ownCapture_ = false;
    }
    isRecording = rec;
    // Averaging with the previous level smooths the gauge: a peak of 0.8 after a level of 0.2
    // gives 0.5, and silence on the next frame gives 0.25.
    if (rec && clipRecord) recordLevel = (RecordSoundManager::CapturePeak(*clipRecord) + recordLevel) * 0.5f;
}

void ScriptRecordManager::Play(const std::shared_ptr<AudioClip>& clip) {
    auto* source = GetComponent<AudioSource>();
    // An added source stays on the object, so the next call finds it and adds no other.
    if (!source) source = gameObject()->AddComponent<AudioSource>();
    source->clip = clip;
    StartRoutine(Utils::PlayAudioClip(Ref<AudioSource>(source), 1.0f));
}

// A recording made here comes before the stored clip of the name. If 30000 of 132300 samples were
// captured, 30000 are played; a captured count of 0 falls back to the whole clip.
void ScriptRecordManager::PlayWord() {
    std::string name = textField ? textField->value() : "";
    if (clipRecord) {
        // The last recording made here, whatever the field shows now; only what was captured.
        int n = std::min(capturedSamples_ > 0 ? capturedSamples_ : clipRecord->samples(), clipRecord->samples());
        // The count is per channel, so the buffer is multiplied by the channels: 30000 captured
        // samples in stereo take 60000 values.
        std::vector<float> samples(static_cast<size_t>(n) * static_cast<size_t>(clipRecord->channels()));
        if (n > 0 && clipRecord->GetData(samples, 0)) {
            auto heard = AudioClip::Create("Recording", n, clipRecord->channels(), clipRecord->frequency());
            heard->SetData(samples, 0);
            Play(heard);
        }
        return;
    }
    if (!name.empty() && ContentManager::Shared().ClipExists(name)) StartRoutine(PlayLoaded(name));
}

// The name is held by value across the wait, and the callback fills a local that lives as long as
// the routine. A load that gives no clip plays nothing.
Routine ScriptRecordManager::PlayLoaded(std::string name) {
    std::shared_ptr<AudioClip> loaded;
    co_await Utils::LoadAudioClip(name, [&](std::shared_ptr<AudioClip> c) { loaded = std::move(c); }, 0.3f);
    if (loaded) Play(loaded);
}

void ScriptRecordManager::SaveSound() {
    Log::Info("Saving RecordAudio: " + currentWord);
    // A save pressed in mid-recording ends the capture first, so the file is not written from a
    // clip still being filled.
    if (ownCapture_ && Microphone::IsRecording("")) {
        Microphone::End("");
        capturedSamples_ = Microphone::GetPosition("");
        ownCapture_ = false;
    }
    if (!clipRecord || recordedWord_.empty()) {
        Log::Warning("ScriptRecordManager :: SaveSound :: nothing to save (no recording or no word)");
        return;
    }
    if (recordedWord_ != currentWord) {
        // The recording was made for another word: it never becomes this one's voice.
        Log::Warning("ScriptRecordManager :: SaveSound :: the recording is of \"" + recordedWord_ + "\", not \"" +
                     currentWord + "\": record this word first");
        return;
    }
    // A failed write returns before the upload and keeps recordedWord_, so the same recording can
    // be saved by pressing again.
    if (!RecordSoundManager::SaveRecording(clipRecord, capturedSamples_, currentWord, "ScriptRecordManager")) return;
    // Signed out there is nobody to upload to: the first connection sends every recording.
    if (AccountManager::Shared().IsConnected())
        RequestManager::Shared().RequestPostRecordedSound(currentWord, &ScriptRecordManager::RequestComplete);
    else
        Log::Info("ScriptRecordManager :: SaveSound :: signed out, the recording waits for the first connection");
    // Saved once: a second press uploads nothing more.
    savedWord_ = recordedWord_;
    recordedWord_.clear();
    // The name stays in the field in this mode, because it is read again when the child is
    // renamed.
    if (useForFirstNameRecord) return;
    if (InfoTooltip) InfoTooltip->ShowText("recordWords.saved");
    EmptyField();
    if (textField) textField->Submit();
    StartRoutine(ResetAtEndOfFrame());
    InputSubmitted("");
}

// The reset waits until the toggles have reacted to the emptied field. Sent earlier, its cleared
// marks would be set again by that same change.
Routine ScriptRecordManager::ResetAtEndOfFrame() {
    co_await WaitEndOfFrame{};
    GameObject* target = rootObject ? rootObject.get() : gameObject();
    target->BroadcastMessage("Reset");
}

// Reads no member, so an answer that arrives late needs no living component. Only a failed upload
// is logged.
void ScriptRecordManager::RequestComplete(const ResponseRequest& response) {
    if (response.GetTypeTask() == TypeTask::TASK_POST_RECORDED_SOUND && response.Error() && !response.Error()->empty())
        Log::Warning("WordProgressArrow :: SendRequestFetch error " + *response.Error());
}

void ScriptRecordManager::ValidateChildName() { DisplayChildNameValidator(false); }
void ScriptRecordManager::RevalidateChildName() { DisplayChildNameValidator(true); }

// False submits the name and brings up the recording controls; true goes back to the validate
// button without submitting.
void ScriptRecordManager::DisplayChildNameValidator(bool active) {
    if (!active) OnSubmitWord(textField ? textField->value() : "");
    ShowNameRecordControls(!active);
}

void ScriptRecordManager::ShowNameRecordControls(bool show) {
    if (recordButtons) recordButtons->SetActive(show);
    // The validate button is the opposite of the recording buttons, and is touched only when it is
    // in the wrong state.
    if (validateButton && validateButton->activeSelf() == show) validateButton->SetActive(!show);
}

void ScriptRecordManager::ActivateInput(bool active) {
    if (!textField) return;
    // Only the touch area is switched: the field stays visible and keeps its text.
    if (auto* c = textField->GetComponent<Collider2D>()) c->SetEnabled(active);
}

// Switches the sources and not their objects, so what those objects show is unchanged.
void ScriptRecordManager::ActivateAudioSources(bool active) {
    for (const auto& go : audioToStop)
        if (go)
            if (auto* s = go->GetComponent<AudioSource>()) s->SetEnabled(active);
}

void ScriptRecordManager::SaveChildAndLoadMenu() {
    auto& accounts = AccountManager::Shared();
    if (KidDataPtr kid = accounts.CurrentKid()) {
        // The field comes before currentWord, which may still hold an earlier word when the name
        // was found in the bank.
        std::string text = textField ? textField->value() : currentWord;
        if (DEBUG) Log::Info("Changing KidName: " + text);
        kid->Rename(text);
        accounts.SaveUserData();
    }
    if (DEBUG) Log::Info("Saving and unloading CollisionFilter");
}

void ScriptRecordManager::LateUpdate() {
    if (!useForFirstNameRecord || !textField) return;
    std::string shown = RecordSoundManager::UppercaseFirst(RecordSoundManager::Trim(textField->value()));
    // Written back only when the cleaned text differs, so "tom" becomes "Tom" once and the field
    // is then left alone on later frames.
    if (shown != textField->value()) textField->SetValue(shown);
    if (!validateButton) return;
    // One character or none hides the validate button. From two on it shows, unless the recording
    // buttons have taken over.
    if (Utf8::Length(shown) <= 1) validateButton->SetActive(false);
    else if (!(recordButtons && recordButtons->activeSelf()) && !validateButton->activeSelf()) validateButton->SetActive(true);
}

// ---- the toggles ----

void ScriptToggleActiveInputField::Describe(Describer<ScriptToggleActiveInputField>& d) {
    d.field("input", &ScriptToggleActiveInputField::input);
    d.field("activeWhenFilled", &ScriptToggleActiveInputField::activeWhenFilled);
    d.field("activeWhenEmpty", &ScriptToggleActiveInputField::activeWhenEmpty);
    d.field("inactiveWhenEmpty", &ScriptToggleActiveInputField::inactiveWhenEmpty);
    d.field("activeWhenFilledOnce", &ScriptToggleActiveInputField::activeWhenFilledOnce);
    d.field("inactiveWhenFilledOnce", &ScriptToggleActiveInputField::inactiveWhenFilledOnce);
    d.field("activeWhenEmptyOnce", &ScriptToggleActiveInputField::activeWhenEmptyOnce);
    d.field("inactiveWhenEmptyOnce", &ScriptToggleActiveInputField::inactiveWhenEmptyOnce);
    d.field("boutonJouer", &ScriptToggleActiveInputField::boutonJouer);
    d.message("OnInputSubmited", &ScriptToggleActiveInputField::OnInputSubmited);
    d.message("TogglePlayButton", &ScriptToggleActiveInputField::TogglePlayButton);
    d.message("Reset", &ScriptToggleActiveInputField::Reset);
}

void ScriptToggleActiveInputField::Start() {
    // Guarded because OnInputSubmited may already have run this: a second pass would overwrite the
    // state it recorded.
    if (!started_) fieldPrevState = input && !input->value().empty();
    started_ = true;
}

// Acts only when the field goes from empty to filled or back. Going from "" to "cat" switches the
// lists; "cat" to "dog" changes nothing.
void ScriptToggleActiveInputField::OnInputSubmited(const std::string& text) {
    // A submit can come before the component has started, and the previous state must be read
    // before it is compared.
    if (!started_) Start();
    bool filled = !text.empty();
    Log::Info(std::string("PrevFieldState = ") + (fieldPrevState ? "True" : "False"));
    Log::Info(std::string("fieldState = ") + (filled ? "True" : "False"));
    if (filled == fieldPrevState) return;
    fieldPrevState = filled;
    if (filled) SetAll(activeWhenFilled, true);
    // This list follows the field both ways, while activeWhenFilled is only switched on and
    // inactiveWhenEmpty only switched off.
    SetAll(activeWhenEmpty, !filled);
    if (!filled) SetAll(inactiveWhenEmpty, false);
    if (filled && !alreadyFilled) {
        SetAll(activeWhenFilledOnce, true);
        SetAll(inactiveWhenFilledOnce, false);
    }
    if (!filled && !alreadyEmpty) {
        SetAll(activeWhenEmptyOnce, true);
        SetAll(inactiveWhenEmptyOnce, false);
    }
    // Marked after the lists have run, so the once-only ones act on the first change of each kind
    // and then wait for Reset.
    alreadyFilled |= filled;
    alreadyEmpty |= !filled;
}

void ScriptToggleActiveInputField::TogglePlayButton(bool active) {
    if (boutonJouer) boutonJouer->SetActive(active);
}

// The previous field state is kept, so the once-only lists still need a real change before they
// act again.
void ScriptToggleActiveInputField::Reset() {
    alreadyFilled = false;
    alreadyEmpty = false;
}

void ScriptToggleActiveWhileRecord::Describe(Describer<ScriptToggleActiveWhileRecord>& d) {
    d.field("activeWhileRecord", &ScriptToggleActiveWhileRecord::activeWhileRecord);
    d.field("inactiveWhileRecord", &ScriptToggleActiveWhileRecord::inactiveWhileRecord);
    d.field("activeWhileRecordOnce", &ScriptToggleActiveWhileRecord::activeWhileRecordOnce);
    d.field("inactiveWhileRecordOnce", &ScriptToggleActiveWhileRecord::inactiveWhileRecordOnce);
    d.field("activeWhileStopRecordOnce", &ScriptToggleActiveWhileRecord::activeWhileStopRecordOnce);
    d.field("inactiveWhileStopRecordOnce", &ScriptToggleActiveWhileRecord::inactiveWhileStopRecordOnce);
    d.message("Reset", &ScriptToggleActiveWhileRecord::Reset);
}

// A capture already running at the start is taken as the current state and switches nothing.
void ScriptToggleActiveWhileRecord::Start() { micPrevState = Microphone::IsRecording(""); }

// Polls the default microphone, so a capture started by other code switches these lists too.
void ScriptToggleActiveWhileRecord::Update() {
    bool rec = Microphone::IsRecording("");
    if (rec == micPrevState) return;
    micPrevState = rec;
    SetAll(inactiveWhileRecord, !rec);
    // Runs after the inactive list, so an object in both lists ends up active while recording. The
    // once-only lists come later still and override both.
    SetAll(activeWhileRecord, rec);
    if (rec && !alreadyEnabled) {
        SetAll(activeWhileRecordOnce, true);
        SetAll(inactiveWhileRecordOnce, false);
    }
    if (!rec && !alreadyDisabled) {
        SetAll(activeWhileStopRecordOnce, true);
        SetAll(inactiveWhileStopRecordOnce, false);
    }
    alreadyEnabled |= rec;
    alreadyDisabled |= !rec;
}

// The microphone state is kept, so a reset during a capture switches nothing until that capture
// stops.
void ScriptToggleActiveWhileRecord::Reset() {
    alreadyEnabled = false;
    alreadyDisabled = false;
}

void ScriptRecordGauge::Describe(Describer<ScriptRecordGauge>& d) {
    d.field("microphone", &ScriptRecordGauge::microphone);
    d.field("gain", &ScriptRecordGauge::gain);
    d.field("manager", &ScriptRecordGauge::manager);
}

// The sprite is looked up once on this object. Without one the level reads 0 and setting it does
// nothing.
void ScriptRecordGauge::Start() { gauge_ = GetComponent<UISprite>(); }

float ScriptRecordGauge::level() const { return gauge_ ? gauge_->fillAmount : 0.f; }

void ScriptRecordGauge::SetLevel(float value) {
    if (gauge_) gauge_->fillAmount = value;
}

// When the capture stops, the gauge keeps its last fill.
void ScriptRecordGauge::Update() {
    if (!Microphone::IsRecording(microphone) || !manager) return;
    // Gain is the level that fills the gauge: a level of 0.25 with a gain of 0.5 fills half. Zero
    // or a negative gain gives an empty gauge instead of a division by zero.
    SetLevel(gain > 0 ? manager->recordLevel / gain : 0.f);
}
