#pragma once
// The controller of "SceneLogin", where a parent signs in with an e-mail
// account, creates one, asks for a new password, or plays without one. One
// panel shows at a time (LoginDisplayMode), with a history for the back
// button. After a sign-in the child played before it goes to the account
// (chosen in a popup when the account has children), the events kept before
// sign-in are sent, the parents' recordings the device lacks are fetched,
// and the next scene opens. With a save file present the scene passes
// straight on.
//
// Main thread only; one request of its own in flight at a time, each sent
// from the previous one's reply.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/DataCodecs.h"
#include "platform/scene/Template.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPopupList.h"
#include "server/Task.h"

enum class LoginDisplayMode {
    modeStart = 0,
    modeChoice = 1,
    modeMailExistingAccount = 2,
    modeMailCreateAccount = 3,
    modeForgetPassword = 4,
    modeLoading = 5,
    modeLoadingFacebook = 6,
    modeError = 7,
    modeChooseKid = 8,
};

VL_ENUM_NAMES(LoginDisplayMode, {"modeStart", LoginDisplayMode::modeStart}, {"modeChoice", LoginDisplayMode::modeChoice},
              {"modeMailExistingAccount", LoginDisplayMode::modeMailExistingAccount},
              {"modeMailCreateAccount", LoginDisplayMode::modeMailCreateAccount},
              {"modeForgetPassword", LoginDisplayMode::modeForgetPassword},
              {"modeLoading", LoginDisplayMode::modeLoading},
              {"modeLoadingFacebook", LoginDisplayMode::modeLoadingFacebook},
              {"modeError", LoginDisplayMode::modeError}, {"modeChooseKid", LoginDisplayMode::modeChooseKid})

class ScriptLogin : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptLogin>& d);

    enum class LoginType { PlayNow = 0, Existing = 1, Create = 2, AlreadyLogged = 3 };
    // The preferences key of the panel to open first (1, 2 or 3; 0 none).
    static constexpr const char* LOGIN_MODE_KEY = "loginMode";
    static constexpr float kCameraShift = 0.6f;
    static constexpr float kCameraTime = 2.f;
    static constexpr int kMetricCreate = 6;
    static constexpr int kMetricExisting = 7;

    std::string nextScene = "SceneMenu";
    std::string scenePlayNow = "SceneRecordChildFirst";
    float displayDelay = 0.f;
    LoginDisplayMode start = LoginDisplayMode::modeStart;
    LoginDisplayMode currentDisplay = LoginDisplayMode::modeStart;
    std::vector<LoginDisplayMode> previousDisplay;

    vl::Ref<vl::GameObject> textTitle, panelStart, panelChoice, panelMail, panelBack, pannelError, pannelLoading,
        pannelForgetPassword, panelMailCreateAccount;
    vl::Ref<vl::UIInput> inputMailExistingAccount, inputPasswordExistingAccount, inputMailForget,
        inputMailCreateAccount, inputPasswordCreateAccount;
    std::shared_ptr<vl::Template> animationTemplate;
    vl::Ref<vl::UIPopupList> ChooseKid;
    vl::Ref<vl::UILabel> errorMessage;

    std::string defaultError;
    std::string saveMailExistingAccount, saveMailCreateAccount, saveMailForget;
    LoginType currentLoginType = LoginType::PlayNow;

    void OnEnable() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    // Bound to the scene's buttons.
    void OnClickConnexion();
    void OnClickChoiceMailExistingAccount();
    void OnClickChoiceMailCreateAccount();
    void OnClickForgetPassword();
    void OnClickValidateMailExistingAccount();
    void OnClickValidateMailCreateAccount();
    void OnClickSubmitForgetPassword();
    void OnClickValidateChooseKid();
    void OnClickPlayNow();
    void OnClickBack();
    void OnClickErrorOK();

    void ChangeDisplay(LoginDisplayMode newDisplay, bool savePrevious, const std::string& errorString = "");
    LoginDisplayMode GetLastDisplay() const;
    void Back();
    void MoveCamera(LoginDisplayMode displayMode);
    void ActivatePanels(bool active);
    void SaveMailInput();
    void OnClickValidateMail(bool isExistingAccount);
    void RequestComplete(const ResponseRequest& response);
    bool ManageRecordedSounds();
    void NextScene();
    void LoadNextScene();

    // The login animation's instance (null without a template).
    vl::GameObject* animationInstance() const { return animation_.get(); }

private:
    vl::Routine MoveCameraRoutine(LoginDisplayMode displayMode);
    vl::Routine DisplayMenuWithDelay();
    vl::Routine CheckSavedCredentials(vl::Ref<vl::UIInput> input, std::string saved);
    void AttachStep();
    void ShowChildChoice();
    // The objects of one mode of the table.
    std::vector<vl::GameObject*> ObjectsOf(LoginDisplayMode mode) const;
    Task::Callback Reply();

    vl::Ref<vl::GameObject> animation_;
    // The played events were asked for in the last batch.
    bool sentPlayedEvents_ = false;
    bool leaving_ = false;
    std::string chooseKidPlaceholder_ = "login.choose.child";
};
