/*
 * Takes the account in and out of use from plain buttons, and shows the sign-in state on screen. A
 * log-out goes to the server first and touches the device's account only once the reply allows it,
 * whereas the ways into the login scene drop the account locally at once and pass the wanted panel
 * on through a stored preference. The two remaining components run as routines: one waits for a
 * clip's length before revealing an object, the other reads the account again after each frame.
 */
#include "onboarding/LoginEntryPoints.h"

#include "interaction/SceneManager.h"
#include "learner/AccountManager.h"
#include "onboarding/ScriptLogin.h"
#include "platform/core/Log.h"
#include "platform/device/Prefs.h"
#include "server/CheckErrorResponse.h"
#include "server/RequestManager.h"

using namespace vl;

// ---- log-out ----

void ScriptButtonLogOut::Describe(Describer<ScriptButtonLogOut>& d) {
    d.field("LoaderCollider", &ScriptButtonLogOut::LoaderCollider);
    d.field("noInternet", &ScriptButtonLogOut::noInternet);
    d.message("LogOutButton", &ScriptButtonLogOut::LogOutButton);
    d.message("EnableBlocker", &ScriptButtonLogOut::EnableBlocker);
}
VL_COMPONENT(ScriptButtonLogOut)

void ScriptButtonLogOut::EnableBlocker(bool enabled) {
    if (LoaderCollider) LoaderCollider->SetActive(enabled);
}

// Blocks the screen until the reply, which RequestChainCallback handles. The captured Ref is
// tested there because the component may be destroyed while the request runs; the reply then does
// nothing.
void ScriptButtonLogOut::LogOutButton() {
    EnableBlocker(true);
    Ref<ScriptButtonLogOut> self(this);
    RequestManager::Shared().RequestChain(
        [self](const ResponseRequest& r) {
            if (self) self->RequestChainCallback(r);
        },
        RequestChainType::ChainAndLogOut);
}

// A success, a refused token and an unauthorized reply give true. Any other failure gives false,
// and the caller then keeps the account.
bool ScriptButtonLogOut::LogsOutAfter(const ResponseRequest& response) {
    if (response.SuccessRequest()) return true;
    const std::string error = response.Error().value_or("");
    return error == RequestManager::INVALID_TOKEN || error == CheckErrorResponse::UNAUTHORIZED;
}

void ScriptButtonLogOut::RequestChainCallback(const ResponseRequest& response) {
    if (response.Error())
        Log::Info("ScriptButtonLogOut :: LogoutResponse has encountered an error : " + *response.Error());
    // Released before the outcome is weighed, so both the early return and the log-out path leave
    // the blocker off.
    EnableBlocker(false);
    if (!LogsOutAfter(response)) {
        // The changes the server has not got stay with the account on the device.
        Log::Info("ScriptButtonLogOut :: the server could not be reached, the account stays signed in");
        if (noInternet) noInternet->SetActive(true);
        return;
    }
    AccountManager::Shared().LogOut();
    // The next use reads a fresh account.
    AccountManager& fresh = AccountManager::Shared();
    // The child must exist before it can be made current, and both steps come before the scene
    // load so that the garden opens on a child.
    fresh.SetCurrentKid(fresh.CreateLocalKid());
    SceneManager::Shared().LoadScene("SceneMenu", TransitionType::NONE);
}

// ---- the ways to the login scene ----

void GoToLoginScreen::Describe(Describer<GoToLoginScreen>& d) {
    d.message("OnClickLoginButton", &GoToLoginScreen::OnClickLoginButton);
}
VL_COMPONENT(GoToLoginScreen)

void GoToLoginScreen::OpenLoginScene(int loginMode) {
    // The login scene passes straight on while a save file exists.
    AccountManager::Shared().LogOut();
    // The mode outlives this scene in the preferences; it is written and saved before the load, so
    // the login scene can find it when it starts.
    Prefs::SetInt(ScriptLogin::LOGIN_MODE_KEY, loginMode);
    Prefs::Save();
    SceneManager::Shared().LoadScene("SceneLogin", TransitionType::NONE);
}

void GoToLoginScreen::OnClickLoginButton() { OpenLoginScene(static_cast<int>(LoginDisplayMode::modeChoice)); }

void ScriptButtonSceneLogin::Describe(Describer<ScriptButtonSceneLogin>& d) {
    d.message("OnClickEmailExistingAccount", &ScriptButtonSceneLogin::OnClickEmailExistingAccount);
    d.message("OnClickEmailCreateAccount", &ScriptButtonSceneLogin::OnClickEmailCreateAccount);
}
VL_COMPONENT(ScriptButtonSceneLogin)

void ScriptButtonSceneLogin::OnClickEmailExistingAccount() {
    GoToLoginScreen::OpenLoginScene(static_cast<int>(LoginDisplayMode::modeMailExistingAccount));
}

void ScriptButtonSceneLogin::OnClickEmailCreateAccount() {
    GoToLoginScreen::OpenLoginScene(static_cast<int>(LoginDisplayMode::modeMailCreateAccount));
}

// ---- the login interface after its clip ----

void EndLoginAnim::Describe(Describer<EndLoginAnim>& d) {
    d.field("LoginInterface", &EndLoginAnim::LoginInterface);
    d.field("animationTemplate", &EndLoginAnim::animationTemplate);
    d.field("animationName", &EndLoginAnim::animationName);
}
VL_COMPONENT(EndLoginAnim)

void EndLoginAnim::Start() {
    if (animationTemplate) {
        GameObject* shown = Object::Instantiate(*animationTemplate);
        animationObject = shown->GetComponentInChildren<Animation>(true);
    }
    StartRoutine(ShowInterface(), "ShowInterface");
}

Routine EndLoginAnim::ShowInterface() {
    if (!LoginInterface) co_return;
    // Stays null when the animation or the clip name is unset, or when the animation has no such
    // clip; all three cases take the one-frame path below.
    AnimationState* state = animationObject && !animationName.empty() ? animationObject->GetState(animationName) : nullptr;
    if (!state) {
        if (animationObject && !animationName.empty())
            Log::Error("EndLoginAnim :: the animation has no clip " + animationName);
        co_await NextFrame();
    } else {
        co_await Wait(state->length());
    }
    // Tested again because the interface may have been destroyed during the wait.
    if (LoginInterface) LoginInterface->SetActive(true);
}

// ---- signed-in indicator ----

void VerifyConnexion::Describe(Describer<VerifyConnexion>& d) {
    d.field("connected", &VerifyConnexion::connected);
    d.field("disconnected", &VerifyConnexion::disconnected);
    d.field("kidNamePanel", &VerifyConnexion::kidNamePanel);
}
VL_COMPONENT(VerifyConnexion)

void VerifyConnexion::Start() { StartRoutine(Watch(), "Watch"); }

Routine VerifyConnexion::Watch() {
    if (kidNamePanel) kidNamePanel->SetActive(true);
    while (true) {
        // The wait comes first, so the indicators take their state one frame after Start; without
        // a wait in the loop the routine would never give control back.
        co_await NextFrame();
        const bool signedIn = AccountManager::Shared().IsConnected();
        if (connected) connected->SetActive(signedIn);
        if (disconnected) disconnected->SetActive(!signedIn);
        if (signedIn && kidNamePanel) kidNamePanel->SetActive(true);
    }
}
