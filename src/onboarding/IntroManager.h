#pragma once
// The first-run intro ("NewIntro"): the carousel of introduction pages ends
// on the name page, where a parent types the child's first name, hears it
// (the name bank's clip or their own recording), records it in their own
// voice for 2 seconds, and starts the game: a new child of that name becomes
// current and the garden opens. From the introduction pages the parents'
// gate leads to the sign-in panel, the account button to the login scene.
// The texts it sets are French, written here.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace vl {
class AudioSource;
class UIButton;
class UIInput;
class UILabel;
class UISlider;
}  // namespace vl
class MenuEquation;
class SceneManager;

class IntroManager : public vl::Component {
public:
    static void Describe(vl::Describer<IntroManager>& d);
    enum class DisplayButton { Record = 0, RecordOrListen = 1 };
    static constexpr const char* kValidez = "Validez";
    static constexpr const char* kJouez = "Jouez";
    static constexpr float kRecordSeconds = 2.f;
    static constexpr int kRecordFrequency = 44100;

    vl::Ref<MenuEquation> menuEq;
    vl::Ref<vl::GameObject> uiLogin;
    vl::Ref<vl::UIInput> firstName;
    vl::Ref<vl::UILabel> header;
    vl::Ref<vl::UILabel> body;
    vl::Ref<vl::UILabel> fstNameRecord;
    vl::Ref<vl::GameObject> record;
    vl::Ref<vl::GameObject> listen;
    vl::Ref<vl::GameObject> mainUI;
    vl::Ref<vl::GameObject> recordPopup;
    vl::Ref<vl::GameObject> recordingPopup;
    vl::Ref<vl::UILabel> headerPopup;
    vl::Ref<vl::GameObject> scroller;
    vl::Ref<vl::GameObject> loadingImage;
    vl::Ref<vl::UIButton> validate;
    vl::Ref<vl::UIButton> recordButton;
    vl::Ref<vl::UISlider> volume1;
    vl::Ref<vl::UISlider> volume2;
    float micGain = 0.183f;

    vl::Ref<vl::UILabel> validateButtonText;
    vl::Ref<vl::AudioSource> audio;
    std::string currentWord;
    bool recording = false;
    bool listening = false;
    std::vector<std::string> devices;
    std::shared_ptr<vl::AudioClip> clipRecord;
    float recordLevel = 0.f;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void OnValidate();
    void NameChange();
    void OpenRecordPopup();
    void HitRecordButton();
    void HitListen();
    void ShowUILoginAfterEquation();
    void GoToAccountConnexion();

    void Display(DisplayButton look);
    bool CheckNameExists();
    void StartRecord();
    void EndRecord();
    void CloseRecordPopup();
    void StartListenToName();
    void StopListenToName();
    // Whether this device can record (the microphone list read at the start and before each recording).
    bool HasMicrophone() const { return !devices.empty(); }

private:
    vl::Routine RecordRoutine();
    vl::Routine ListenRoutine();
    vl::Routine GoToMenu();
    vl::Routine SpinLoading();
    void SetIcon(vl::GameObject* button, const char* sprite);
    void SetLabel(const char* text, bool active);
    vl::RoutineHandle recordRoutine_;
    vl::RoutineHandle listenRoutine_;
    bool leaving_ = false;
};
