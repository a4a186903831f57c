#pragma once
// The parents' word recording screen: a typed word is refused when the child
// has it, given from the word database, looked up on the server when the game
// has a voice for it, and otherwise recorded in a parent's voice, listened to,
// saved and uploaded. In first-name mode the same recorder names the child.
#include <memory>
#include <string>
#include <vector>

#include "learner/WordData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace vl {
class AudioClip;
class UIInput;
class UISprite;
}  // namespace vl
class ResponseRequest;
class ScriptTooltip;

class ScriptRecordManager : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptRecordManager>& d);

    bool restrictive = true;
    bool useForFirstNameRecord = false;
    vl::Ref<vl::UIInput> textField;
    vl::Ref<vl::GameObject> wordGridView;
    vl::Ref<vl::GameObject> rootObject;
    vl::Ref<vl::GameObject> loader;
    vl::Ref<ScriptTooltip> InfoTooltip;
    std::vector<vl::Ref<vl::GameObject>> audioToStop;
    vl::Ref<vl::GameObject> recordButtons;
    vl::Ref<vl::GameObject> validateButton;
    bool DEBUG = false;

    std::vector<std::string> devices;
    float recordLevel = 0;
    bool isRecording = false;
    int recordTime = 0;
    std::shared_ptr<vl::AudioClip> clipRecord;
    std::string currentWord;
    WordDataList wordBank;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void OnSubmitWord(const std::string& word);
    // The validate button beside the field: submits its text.
    void ValidateWord();
    void RecordWord();
    void PlayWord();
    void SaveSound();
    void ValidateChildName();
    void RevalidateChildName();
    void DisplayChildNameValidator(bool active);
    void ActivateInput(bool active);
    void ActivateAudioSources(bool active);
    void SaveChildAndLoadMenu();
    const WordDataList& GetWordBank();
    static void RequestComplete(const ResponseRequest& response);

    // The word the last recording was made for ("" once it is saved).
    const std::string& recordedWord() const { return recordedWord_; }
    // The word whose recording was saved last, until another word is submitted.
    const std::string& savedWord() const { return savedWord_; }

private:
    vl::Routine SubmitRoutine(std::string word);
    vl::Routine ResetAtEndOfFrame();
    vl::Routine PlayLoaded(std::string name);
    void InputSubmitted(const std::string& text);
    void TogglePlayButton(bool active);
    // First-name mode: the microphone and listen shown, the validate button hidden (or back).
    void ShowNameRecordControls(bool show);
    void EmptyField();
    bool Owned(const std::string& word) const;
    void Play(const std::shared_ptr<vl::AudioClip>& clip);
    bool wordBankRead_ = false;
    bool ownCapture_ = false;
    int capturedSamples_ = 0;
    std::string recordedWord_;
    std::string savedWord_;
    vl::EventToken submitToken_{};
    bool subscribed_ = false;
};

// Shows and hides objects as the last submitted text was empty or not.
class ScriptToggleActiveInputField : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptToggleActiveInputField>& d);

    vl::Ref<vl::UIInput> input;
    std::vector<vl::Ref<vl::GameObject>> activeWhenFilled, activeWhenEmpty, inactiveWhenEmpty, activeWhenFilledOnce,
        inactiveWhenFilledOnce, activeWhenEmptyOnce, inactiveWhenEmptyOnce;
    vl::Ref<vl::GameObject> boutonJouer;
    bool fieldPrevState = false;
    bool alreadyFilled = false;
    bool alreadyEmpty = false;

    void Start() override;
    void OnInputSubmited(const std::string& text);
    void TogglePlayButton(bool active);
    void Reset();

private:
    bool started_ = false;
};

// Shows and hides objects while the microphone records.
class ScriptToggleActiveWhileRecord : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptToggleActiveWhileRecord>& d);

    std::vector<vl::Ref<vl::GameObject>> activeWhileRecord, inactiveWhileRecord, activeWhileRecordOnce,
        inactiveWhileRecordOnce, activeWhileStopRecordOnce, inactiveWhileStopRecordOnce;
    bool micPrevState = false;
    bool alreadyEnabled = false;
    bool alreadyDisabled = false;

    void Start() override;
    void Update() override;
    void Reset();
};

// The level bar of the recording screen.
class ScriptRecordGauge : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptRecordGauge>& d);

    std::string microphone;
    float gain = 0.1f;
    vl::Ref<ScriptRecordManager> manager;

    void Start() override;
    void Update() override;
    float level() const;
    void SetLevel(float value);

private:
    vl::Ref<vl::UISprite> gauge_;
};
