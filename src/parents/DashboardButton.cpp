/*
 * Puts the arithmetic gate in front of the parents' actions. Both entry points hand the gate a
 * callback, and what opens is decided inside it by whether an account token is present. Logging
 * out does not pass through the gate.
 */
#include "parents/DashboardButton.h"

#include "interaction/SceneManager.h"
#include "learner/AccountManager.h"
#include "parents/MenuEquation.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/Analytics.h"

using namespace vl;

VL_COMPONENT(DashboardButton)

void DashboardButton::Describe(Describer<DashboardButton>& d) {
    d.field("menuEq", &DashboardButton::menuEq);
    d.field("uiLogin", &DashboardButton::uiLogin);
    d.field("uiThanks", &DashboardButton::uiThanks);
    d.message("OnClick", &DashboardButton::OnClick);
    d.message("OnMouseUpAsButton", &DashboardButton::OnMouseUpAsButton);
    d.message("ShowScreen", &DashboardButton::ShowScreen);
    d.message("PreschoolButton", &DashboardButton::PreschoolButton);
    d.message("OnClickLogOut", &DashboardButton::OnClickLogOut);
}

namespace {
// An empty token counts as signed out, just like a missing one.
bool SignedIn() {
    auto token = AccountManager::Shared().TokenAccount();
    return token && !token->empty();
}
}  // namespace

void DashboardButton::ShowScreen() {
    if (!menuEq) {
        Log::Error("DashboardButton :: no gate: the parents' area stays closed");
        return;
    }
    // While the gate is open a second press is dropped, so it cannot start the gate again.
    if (menuEq->IsShown()) return;
    Ref<GameObject> login = uiLogin;
    // The sign-in state is read when the callback runs, not when the button is pressed. The
    // callback captures its own reference to the panel and so does not depend on this button.
    menuEq->Show([login] {
        if (SignedIn()) {
            SceneManager::Shared().LoadScene("SceneParents", TransitionType::NONE);
        } else if (login) {
            login->SetActive(true);
        }
    });
}

// Differs from ShowScreen for a signed-in account, which gets the thanks panel instead of a scene
// change; a missing gate is passed over without a log line.
void DashboardButton::PreschoolButton() {
    if (!menuEq || menuEq->IsShown()) return;
    Ref<GameObject> login = uiLogin;
    Ref<GameObject> thanks = uiThanks;
    menuEq->Show([login, thanks] {
        if (SignedIn()) {
            if (thanks) thanks->SetActive(true);
            return;
        }
        Analytics::LogEvent("openened_login_from_preschool_button");
        if (login) login->SetActive(true);
    });
}

void DashboardButton::OnClickLogOut() {
    AccountManager::Shared().LogOut();
    Engine::Current().LoadScene("NewIntro");
}
