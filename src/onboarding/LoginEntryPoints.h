#pragma once
// The buttons that start or end the use of an account, and two small scene
// helpers of the login screens:
// - `ScriptButtonLogOut`: sends the pending changes and the log-out in one
//   batch, then logs out locally and reopens the garden with a fresh child.
//   The account is kept (with the internet-needed message) when the server
//   could not be reached: its unsent changes would be lost otherwise.
// - `GoToLoginScreen`, `ScriptButtonSceneLogin`: log out locally and open
//   "SceneLogin" on the choice, existing-account or create-account panel.
// - `EndLoginAnim`: shows the login interface once the opening clip has played.
// - `VerifyConnexion`: shows whether an account is signed in, every frame.
#include <memory>
#include <string>

#include "platform/anim/Animation.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Template.h"
#include "server/Task.h"

class ScriptButtonLogOut : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptButtonLogOut>& d);
    vl::Ref<vl::GameObject> LoaderCollider;
    // Shown when the log-out could not reach the server (may be empty).
    vl::Ref<vl::GameObject> noInternet;

    void LogOutButton();
    void EnableBlocker(bool enabled);
    void RequestChainCallback(const ResponseRequest& response);
    // Whether a failed log-out batch still ends the account on the device:
    // only when the server has it or refused the token.
    static bool LogsOutAfter(const ResponseRequest& response);
};

class GoToLoginScreen : public vl::Component {
public:
    static void Describe(vl::Describer<GoToLoginScreen>& d);
    void OnClickLoginButton();
    // Logs out locally and opens the login scene on that panel (1, 2 or 3).
    static void OpenLoginScene(int loginMode);
};

class ScriptButtonSceneLogin : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptButtonSceneLogin>& d);
    void OnClickEmailExistingAccount();
    void OnClickEmailCreateAccount();
};

class EndLoginAnim : public vl::Component {
public:
    static void Describe(vl::Describer<EndLoginAnim>& d);
    vl::Ref<vl::GameObject> LoginInterface;
    std::shared_ptr<vl::Template> animationTemplate;
    std::string animationName;
    vl::Ref<vl::Animation> animationObject;

    void Start() override;

private:
    vl::Routine ShowInterface();
};

class VerifyConnexion : public vl::Component {
public:
    static void Describe(vl::Describer<VerifyConnexion>& d);
    vl::Ref<vl::GameObject> connected, disconnected, kidNamePanel;
    void Start() override;

private:
    vl::Routine Watch();
};
