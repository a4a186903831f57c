#pragma once
// The in-game sign-in panels: `UILogin` in the garden (opened from the
// parents' dashboard) and its twin `UILoginNewIntro` in the first-run intro.
// Both check the typed address and password as the login scene does, show a
// waiting panel with a turning spinner while the requests run, show failures
// in `UIAccountError`, offer Apple sign-in where it exists, hand the child
// played before sign-in to the account and end in the garden.
//
// The account in use is only logged out locally once the checks have passed,
// just before the sign-in request; after any failed reply the played account
// is put back, so closing the error panel returns to the child who was
// playing (to the intro when that account has no child yet).
//
// Companions: `UIAccountError`, `UIForgotPassword`, `UILogout`, `UINoInternet`.
// Main thread only.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "server/Task.h"

class UIAccountError;

class LoginPanel : public vl::Component {
public:
    static void Describe(vl::Describer<LoginPanel>& d);
    // The spinner's turn: two whole turns backwards in 5 s, for ever.
    static constexpr float kSpinnerTurns = -2.f;
    static constexpr float kSpinnerTime = 5.f;

    vl::Ref<UIAccountError> uiError;
    vl::Ref<vl::GameObject> noInternet;
    vl::Ref<vl::UIInput> emailField, passwordField;
    vl::Ref<vl::GameObject> gameBlocker;
    vl::Ref<vl::GameObject> signinWithAppleBtn;
    vl::Ref<vl::GameObject> waitingPanel, spinner;
    bool isPasswordVisible = false;

    void OnEnable() override;

    void OnClickValidateMail();
    void ShowPassword();
    void SignInWithApple();
    void RequestComplete(const ResponseRequest& response);
    void NextScene();

protected:
    // Whether the component still belongs to a live scene (not torn down with it).
    bool Live() const { return alive() && gameObject()->alive(); }

private:
    vl::Routine WaitForApple();
    void ShowError(const std::string& key);
    void ShowWaiting(bool shown);
    Task::Callback Reply();
    bool sentPlayedEvents_ = false;
};

class UILogin : public LoginPanel {
public:
    static void Describe(vl::Describer<UILogin>& d);
    // The garden's panning (switched off while the panel is open).
    vl::Ref<vl::Component> cameraSpan;
    vl::Ref<vl::GameObject> parentCam;

    void OnEnable() override;
    void OnDisable() override;
    void SkipButton();
};

class UILoginNewIntro : public LoginPanel {
public:
    static void Describe(vl::Describer<UILoginNewIntro>& d);
    void ClosePanel();
};

class UIAccountError : public vl::Component {
public:
    static void Describe(vl::Describer<UIAccountError>& d);

    vl::Ref<vl::GameObject> majorCollider;
    std::vector<vl::Ref<vl::UILabel>> errorCodes;

    // Every text shows the localised text of `errorType`.
    void SetTexts(const std::string& errorType);
    // The OK button: hides the panel, which reloads the scene behind it.
    void Close();
    void OnEnable() override;
    void OnDisable() override;
};

class UIForgotPassword : public vl::Component {
public:
    static void Describe(vl::Describer<UIForgotPassword>& d);
    vl::Ref<vl::UIInput> emailAdress;
    void RequestForgotPassword();
};

class UILogout : public vl::Component {
public:
    static void Describe(vl::Describer<UILogout>& d);
    vl::Ref<vl::GameObject> gameBlocker;
    vl::Ref<vl::UILabel> emailAdress;
    void OnEnable() override;
};

class UINoInternet : public vl::Component {
public:
    static void Describe(vl::Describer<UINoInternet>& d);
    vl::Ref<vl::GameObject> gameBlocker;
    // Hides the panel (the parent then closes the error panel behind it).
    void ClosePanel();
};
