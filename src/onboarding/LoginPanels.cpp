/*
 * Runs sign-in from a panel as a chain of requests whose replies all come back to one method.
 * Checked input leads to a local log-out and an enter request, a successful enter to a fetch, and
 * the fetch to handing over what was played before sign-in, after which the garden is loaded. A
 * failed reply puts a waiting played account back and opens the error panel, whose closing loads a
 * scene again. Apple sign-in goes round this chain and is awaited in a routine.
 */
#include "onboarding/LoginPanels.h"

#include "interaction/SceneManager.h"
#include "learner/AccountManager.h"
#include "onboarding/LoginChecks.h"
#include "onboarding/SignInSteps.h"
#include "onboarding/SignInWithAppleManager.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "server/CheckErrorResponse.h"
#include "server/RequestManager.h"
#include "services/AppSettings.h"
#include "services/LocalizedLabel.h"

using namespace vl;

namespace {
constexpr const char* kSpinnerTween = "LoginSpinner";
}

// ---- the twin panels ----

void LoginPanel::Describe(Describer<LoginPanel>& d) {
    d.field("uiError", &LoginPanel::uiError);
    d.field("noInternet", &LoginPanel::noInternet);
    d.field("emailField", &LoginPanel::emailField);
    d.field("passwordField", &LoginPanel::passwordField);
    d.field("gameBlocker", &LoginPanel::gameBlocker);
    d.field("signinWithAppleBtn", &LoginPanel::signinWithAppleBtn);
    d.field("waitingPanel", &LoginPanel::waitingPanel);
    d.field("spinner", &LoginPanel::spinner);
    d.message("OnClickValidateMail", &LoginPanel::OnClickValidateMail);
    d.message("ShowPassword", &LoginPanel::ShowPassword);
    d.message("SignInWithApple", &LoginPanel::SignInWithApple);
}

void UILogin::Describe(Describer<UILogin>& d) {
    d.base<LoginPanel>();
    d.field("cameraSpan", &UILogin::cameraSpan);
    d.field("parentCam", &UILogin::parentCam);
    d.message("SkipButton", &UILogin::SkipButton);
}
VL_COMPONENT(UILogin)

void UILoginNewIntro::Describe(Describer<UILoginNewIntro>& d) {
    d.base<LoginPanel>();
    d.message("ClosePanel", &UILoginNewIntro::ClosePanel);
}
VL_COMPONENT(UILoginNewIntro)

Task::Callback LoginPanel::Reply() {
    // Each request of the chain gets this callback, so RequestComplete must tell the replies apart
    // by task type and by sentPlayedEvents_. A reply that arrives after the panel is destroyed is
    // dropped.
    Ref<LoginPanel> self(this);
    return [self](const ResponseRequest& r) {
        if (self) self->RequestComplete(r);
    };
}

void LoginPanel::OnEnable() {
    if (signinWithAppleBtn) signinWithAppleBtn->SetActive(SignInWithAppleManager::Instance().SignInWithAppleSupported());
}

void LoginPanel::ShowPassword() {
    if (!passwordField) return;
    // The flag still holds the state before the click: from false the field turns to Standard,
    // then the flag becomes true.
    passwordField->inputType = isPasswordVisible ? UIInputType::Password : UIInputType::Standard;
    isPasswordVisible = !isPasswordVisible;
    passwordField->UpdateLabel();
}

void LoginPanel::ShowError(const std::string& key) {
    if (uiError) {
        uiError->gameObject()->SetActive(true);
        uiError->SetTexts(key);
    }
}

void LoginPanel::ShowWaiting(bool shown) {
    if (!waitingPanel) return;
    waitingPanel->SetActive(shown);
    if (!spinner) return;
    // Stopped by name before any new start, so showing the panel twice still leaves one rotation
    // running, and hiding it ends the endless loop.
    Tween::StopByName(spinner, kSpinnerTween);
    if (shown)
        Tween::RotateBy(spinner, Vector3(0, 0, kSpinnerTurns), kSpinnerTime)
            .Ease(Ease::Linear)
            .Loop(TweenLoop::Loop)
            .Name(kSpinnerTween);
}

void LoginPanel::OnClickValidateMail() {
    const std::string mail = emailField ? emailField->value() : std::string();
    const std::string password = passwordField ? passwordField->value() : std::string();
    if (!InternetConnectionChecker::CanReachInternet()) {
        if (noInternet) noInternet->SetActive(true);
        gameObject()->SetActive(false);
    }
    std::string key;
    // On failure, key holds the localisation key that ShowError displays.
    if (!LoginChecks::CheckLogin(mail, password, key)) {
        // Nothing was sent and nothing changed: the account in use stays.
        ShowError(key);
        return;
    }
    // From here the waiting panel is hidden again only by a failed reply; on success it stays up
    // until the next scene replaces it.
    ShowWaiting(true);
    sentPlayedEvents_ = false;
    // The played account is kept aside ("NotLoggedInDataFile.xml") for the sign-in to take over.
    AccountManager::Shared().LogOut();
    RequestManager::Shared().RequestEnter(mail, password, Reply());
}

// Each call handles one reply and either sends the next request or ends the chain. With a played
// child, the replies run enter, fetch, then the chain sent after attaching it, and this last one
// passes through the choices below once more.
void LoginPanel::RequestComplete(const ResponseRequest& response) {
    if (!response.SuccessRequest()) {
        // This failure counts as a success only when the last request carried the played events;
        // the flag is cleared so that it can't excuse a later failure.
        if (sentPlayedEvents_ && SignInSteps::EmptyPlayedEvents(response)) {
            // Nothing that could be sent was kept: the sign-in itself went well.
            sentPlayedEvents_ = false;
            NextScene();
            return;
        }
        SignInSteps::LogUnauthorized(response);
        // Back to the account that was playing: its child is only in the kept copy.
        if (SignInSteps::PlayedChildWaiting()) AccountManager::Shared().UseNonLoggedInAccount();
        ShowError("login.errorPassword");
        ShowWaiting(false);
        return;
    }
    if (response.GetTypeTask() == TypeTask::TASK_ENTER) {
        RequestManager::Shared().RequestFetch(Reply());
        Log::Info("Enter---------------------");
        return;
    }
    if (!SignInSteps::IsFetchOrChain(response)) return;
    Log::Info("Chain---------------------");
    // Cleared on each successful fetch or chain; only the played-events branch sets it again, just
    // before its request.
    sentPlayedEvents_ = false;
    AccountManager& account = AccountManager::Shared();
    if (!AppSettings::attachNonLoggedInKid || !account.IsConnected()) {
        NextScene();
    } else if (SignInSteps::PlayedChildWaiting()) {
        // Without a child back there is nothing to announce to the server, and the chain ends
        // here.
        KidDataPtr kid = SignInSteps::AttachPlayedChild("");
        if (!kid) {
            NextScene();
            return;
        }
        Log::Info("Try to attach kid " + kid->firstname.value_or("") + " id " + kid->id.value_or(""));
        RequestManager::Shared().RequestChain(Reply(), RequestChainType::ChainAndFetch);
    } else if (SignInSteps::PlayedEventsWaiting()) {
        Log::Info("Send not logged in requests");
        // Set before the request, so the reply finds it even if it comes at once.
        sentPlayedEvents_ = true;
        RequestManager::Shared().RequestChain(Reply(), RequestChainType::ChainAndNonLogged);
    } else {
        NextScene();
    }
}

void LoginPanel::NextScene() {
    auto kids = AccountManager::Shared().ListKids(true);
    Log::Info("LoginPanel :: children in the account: " + std::to_string(kids ? kids->size() : 0));
    // Must come before the load, so that the account has its child when the garden starts.
    SignInSteps::EnsureAChild();
    Log::Info("Reloading");
    SceneManager::Shared().LoadScene("SceneMenu", TransitionType::NONE);
}

void LoginPanel::SignInWithApple() { StartRoutine(WaitForApple(), "WaitForApple"); }

Routine LoginPanel::WaitForApple() {
    // The static signInFinished is then polled once a frame; without a connected account at the
    // end, no scene is loaded and the panel stays.
    SignInWithAppleManager::Instance().SignInWithApple();
    while (!SignInWithAppleManager::signInFinished) co_await EndOfFrame();
    if (AccountManager::Shared().IsConnected()) SceneManager::Shared().LoadScene("SceneMenu", TransitionType::NONE);
}

void UILogin::OnEnable() {
    // This override replaces the base method, so without the call the Apple button would keep the
    // state it has in the scene.
    LoginPanel::OnEnable();
    if (cameraSpan) cameraSpan->SetEnabled(false);
    if (parentCam) parentCam->SetActive(false);
    if (gameBlocker) gameBlocker->SetActive(true);
}

void UILogin::OnDisable() {
    // When the scene is being torn down, the camera and the blocker may be going too, so nothing
    // is switched back.
    if (!Live()) return;
    if (cameraSpan) cameraSpan->SetEnabled(true);
    if (parentCam) parentCam->SetActive(true);
    if (gameBlocker) gameBlocker->SetActive(false);
}

void UILogin::SkipButton() { gameObject()->SetActive(false); }

void UILoginNewIntro::ClosePanel() { SceneManager::Shared().LoadScene("NewIntro", TransitionType::NONE); }

// ---- companions ----

void UIAccountError::Describe(Describer<UIAccountError>& d) {
    d.field("majorCollider", &UIAccountError::majorCollider);
    d.field("errorCodes", &UIAccountError::errorCodes);
    d.message("SetTexts", &UIAccountError::SetTexts);
    d.message("Close", &UIAccountError::Close);
}
VL_COMPONENT(UIAccountError)

void UIAccountError::SetTexts(const std::string& errorType) {
    for (const auto& text : errorCodes) {
        if (!text) continue;
        // A label without a LocalizedLabel keeps the raw key; one that has it is localised again
        // from the new key.
        text->text = errorType;
        if (auto* loc = text->GetComponent<LocalizedLabel>()) {
            loc->key = errorType;
            loc->UpdateLocalization();
        }
    }
}

void UIAccountError::Close() { gameObject()->SetActive(false); }

void UIAccountError::OnEnable() {
    if (majorCollider) majorCollider->SetActive(true);
}

void UIAccountError::OnDisable() {
    // Torn down with its scene: nothing to reload.
    if (!alive() || !gameObject()->alive()) return;
    if (majorCollider) majorCollider->SetActive(false);
    // An account without a child yet (a first start) belongs in the intro.
    const bool hasChild = AccountManager::Shared().GetCountKidsNonRemoved() > 0;
    // With no remaining child the count is 0 and the intro opens; with 1 or more the garden does.
    SceneManager::Shared().LoadScene(hasChild ? "SceneMenu" : "NewIntro", TransitionType::NONE);
}

void UIForgotPassword::Describe(Describer<UIForgotPassword>& d) {
    d.field("emailAdress", &UIForgotPassword::emailAdress);
    d.message("RequestForgotPassword", &UIForgotPassword::RequestForgotPassword);
}
VL_COMPONENT(UIForgotPassword)

void UIForgotPassword::RequestForgotPassword() {
    // The callback captures nothing, so the reply may arrive after the panel is gone; a missing
    // field sends an empty address.
    RequestManager::Shared().RequestForgotPassword(emailAdress ? emailAdress->value() : std::string(),
                                                   [](const ResponseRequest& r) {
                                                       if (!r.SuccessRequest()) SignInSteps::LogUnauthorized(r);
                                                   });
}

void UILogout::Describe(Describer<UILogout>& d) {
    d.field("gameBlocker", &UILogout::gameBlocker);
    d.field("emailAdress", &UILogout::emailAdress);
}
VL_COMPONENT(UILogout)

void UILogout::OnEnable() {
    if (gameBlocker) gameBlocker->SetActive(true);
    if (!emailAdress) return;
    if (auto email = AccountManager::Shared().EmailAccount()) emailAdress->text = *email;
}

void UINoInternet::Describe(Describer<UINoInternet>& d) {
    d.field("gameBlocker", &UINoInternet::gameBlocker);
    d.message("ClosePanel", &UINoInternet::ClosePanel);
}
VL_COMPONENT(UINoInternet)

void UINoInternet::ClosePanel() { gameObject()->SetActive(false); }
