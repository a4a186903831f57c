#pragma once
// The first-name recording popup: the parent types the current child's first
// name and, when the game has no voice for it, records it, listens to it and
// confirms, which renames the child. Others open it by activating its object
// (the garden's sound check, the child switcher).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace vl {
class AudioClip;
class UIInput;
class UILabel;
class UISprite;
}  // namespace vl

class RecordSoundManager : public vl::Component {
public:
    static void Describe(vl::Describer<RecordSoundManager>& d);

    enum class Status { editing = 0, submitted = 1, recording = 2 };

    vl::Ref<vl::UIInput> textField;
    vl::Ref<vl::UILabel> labelInstruction;
    vl::Ref<vl::UILabel> labelRecord;
    vl::Ref<vl::GameObject> btnValidateInput;
    vl::Ref<vl::GameObject> btnMicro;
    vl::Ref<vl::GameObject> recordInProgress;
    vl::Ref<vl::GameObject> btnSoundExists;
    vl::Ref<vl::GameObject> btnClose;
    vl::Ref<vl::UISprite> gauge;
    vl::Ref<vl::UILabel> errorLabel;
    std::vector<vl::Ref<vl::GameObject>> listGoToDisableAtStart;
    std::vector<vl::Ref<vl::GameObject>> listGoSendUpdateMenu;
    float micGain = 0.183f;
    bool DEBUG = false;

    Status currentStatus = Status::editing;
    std::string currentWord;
    std::vector<std::string> devices;
    std::shared_ptr<vl::AudioClip> clipRecord;
    float recordLevel = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnSubmit(const std::string& word);
    void ValidateInput();
    void FocusInput();
    void RecordWord();
    vl::Routine ListenWord();
    void SaveKidAndClose();
    void StatusController();
    void ManageCloseBtn(const std::string& firstName);
    void ChangeLabel(const std::string& newKey, vl::UILabel* label);
    void SetErrorAlpha(float newAlpha);
    static std::string UppercaseFirst(const std::string& text);
    // The text without blanks at either end.
    static std::string Trim(const std::string& text);
    // The input level: the peak of the 64 samples just captured into `clip`.
    static float CapturePeak(const vl::AudioClip& clip);

    // Seconds a recording of a text of that many UTF-16 units lasts.
    static int RecordingSeconds(size_t utf16Units);
    static size_t Utf16Length(const std::string& utf8);
    // Below this peak a recording is a muted input, not a voice.
    static constexpr float kSilentPeak = 0.01f;
    // Writes a recording trimmed of its silence as the word's WAV in the
    // recordings folder; false (and a log line) when there is nothing to keep
    // or the write failed, in which case an earlier recording stays as it was.
    static bool SaveRecording(const std::shared_ptr<vl::AudioClip>& clip, int capturedSamples, const std::string& word,
                              const char* who);

private:
    vl::Routine OpenRoutine();
    vl::Routine RecordRoutine(int id, int seconds);
    vl::Routine ErrorMessage();
    void SaveCurrentRecording();
    void Show(vl::GameObject* go, bool on);
    int recordId_ = 0;
    // The name each recording was made for: a name submitted during it does not take its voice.
    std::string recordedWord_;
    int capturedSamples_ = 0;
    bool devicesRead_ = false;
};
