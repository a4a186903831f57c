/*
 * Runs the sign-in scene as a state machine: ChangeDisplay shows the objects of one mode and keeps
 * the history, while replies move the sign-in forward. A valid form goes from RequestEnter to
 * RequestFetch, then to AttachStep, which may send a chain whose reply leads back to it, and at
 * last to ManageRecordedSounds and NextScene. The replies all arrive in RequestComplete, which
 * picks the next step by task type and by sentPlayedEvents_. Typed addresses outlive a panel
 * change in the three save strings, which CheckSavedCredentials empties after use. Once leaving_
 * is set, replies are ignored.
 */
#include "onboarding/ScriptLogin.h"

#include <algorithm>

#include "interaction/SceneManager.h"
#include "learner/AccountManager.h"
#include "onboarding/LoginChecks.h"
#include "onboarding/SignInSteps.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/device/Prefs.h"
#include "platform/scene/SceneLoader.h"
#include "server/RequestManager.h"
#include "server/TovrinAnalytics.h"
#include "services/AppSettings.h"
#include "services/ConstantPath.h"
#include "services/ContentManager.h"
#include "services/FileManager.h"
#include "services/LocalizedLabel.h"

using namespace vl;

// Registers what the scene sets and what its buttons call. The current mode, the history, the
// saved addresses and the login type are left out: they are run-time state.
void ScriptLogin::Describe(Describer<ScriptLogin>& d) {
    d.field("nextScene", &ScriptLogin::nextScene);
    d.field("scenePlayNow", &ScriptLogin::scenePlayNow);
    d.field("displayDelay", &ScriptLogin::displayDelay);
    d.field("start", &ScriptLogin::start);
    d.field("textTitle", &ScriptLogin::textTitle);
    d.field("panelStart", &ScriptLogin::panelStart);
    d.field("panelChoice", &ScriptLogin::panelChoice);
    d.field("panelMail", &ScriptLogin::panelMail);
    d.field("panelBack", &ScriptLogin::panelBack);
    d.field("pannelError", &ScriptLogin::pannelError);
    d.field("pannelLoading", &ScriptLogin::pannelLoading);
    d.field("pannelForgetPassword", &ScriptLogin::pannelForgetPassword);
    d.field("panelMailCreateAccount", &ScriptLogin::panelMailCreateAccount);
    d.field("inputMailExistingAccount", &ScriptLogin::inputMailExistingAccount);
    d.field("inputPasswordExistingAccount", &ScriptLogin::inputPasswordExistingAccount);
    d.field("inputMailForget", &ScriptLogin::inputMailForget);
    d.field("inputMailCreateAccount", &ScriptLogin::inputMailCreateAccount);
    d.field("inputPasswordCreateAccount", &ScriptLogin::inputPasswordCreateAccount);
    d.field("animationTemplate", &ScriptLogin::animationTemplate);
    d.field("ChooseKid", &ScriptLogin::ChooseKid);
    d.field("errorMessage", &ScriptLogin::errorMessage);
    d.message("OnClickConnexion", &ScriptLogin::OnClickConnexion);
    d.message("OnClickChoiceMailExistingAccount", &ScriptLogin::OnClickChoiceMailExistingAccount);
    d.message("OnClickChoiceMailCreateAccount", &ScriptLogin::OnClickChoiceMailCreateAccount);
    d.message("OnClickForgetPassword", &ScriptLogin::OnClickForgetPassword);
    d.message("OnClickValidateMailExistingAccount", &ScriptLogin::OnClickValidateMailExistingAccount);
    d.message("OnClickValidateMailCreateAccount", &ScriptLogin::OnClickValidateMailCreateAccount);
    d.message("OnClickSubmitForgetPassword", &ScriptLogin::OnClickSubmitForgetPassword);
    d.message("OnClickValidateChooseKid", &ScriptLogin::OnClickValidateChooseKid);
    d.message("OnClickPlayNow", &ScriptLogin::OnClickPlayNow);
    d.message("OnClickBack", &ScriptLogin::OnClickBack);
    d.message("OnClickErrorOK", &ScriptLogin::OnClickErrorOK);
}
VL_COMPONENT(ScriptLogin)

namespace {
// Gives a mode's name for the log. The table is indexed by the enum's value, so its order and the
// bound of 9 must follow LoginDisplayMode when a mode is added.
const char* ModeName(LoginDisplayMode m) {
    static const char* names[] = {"modeStart",   "modeChoice",          "modeMailExistingAccount",
                                  "modeMailCreateAccount", "modeForgetPassword", "modeLoading",
                                  "modeLoadingFacebook",   "modeError",          "modeChooseKid"};
    int i = static_cast<int>(m);
    return i >= 0 && i < 9 ? names[i] : "unknown";
}
// A missing input reads as empty text, so callers need not test the reference first.
std::string TextOf(const Ref<UIInput>& input) { return input ? input->value() : std::string(); }
}  // namespace

// Makes the callback handed to each request. One handler serves them all because RequestComplete
// tells the replies apart by their task type.
Task::Callback ScriptLogin::Reply() {
    // The scene may be gone when a late reply comes: it then reaches nobody.
    Ref<ScriptLogin> self(this);
    return [self](const ResponseRequest& r) {
        if (self) self->RequestComplete(r);
    };
}

// ---- opening ----

void ScriptLogin::OnEnable() {
    // A save file skips the menu altogether. LoadNextScene is called directly, so EnsureAChild
    // does not run, and AlreadyLogged sends no metric.
    if (FileManager::FileExists(ConstantPath::PATH_USER_DATA())) {
        currentLoginType = LoginType::AlreadyLogged;
        LoadNextScene();
        return;
    }
    // The test on animation_ keeps a second enabling from making another instance.
    if (animationTemplate && !animation_) {
        animation_ = Object::Instantiate(*animationTemplate);
        // The key is only read here; DisplayMenuWithDelay reads it again after the wait and clears
        // it then. With a panel asked for, the animation is wound forward and the scene's own
        // delay gives way to one second.
        if (Prefs::GetInt(LOGIN_MODE_KEY, 0) != 0) {
            animation_->BroadcastMessage("FastForward");
            displayDelay = 1.f;
        }
    }
    StartRoutine(DisplayMenuWithDelay(), "DisplayMenuWithDelay");
}

// Keeps two values of the scene before they are overwritten: ChangeDisplay writes over the error
// label's text, and ShowChildChoice rebuilds the popup's items.
void ScriptLogin::Start() {
    if (errorMessage) defaultError = errorMessage->text;
    if (ChooseKid && !ChooseKid->items.empty()) chooseKidPlaceholder_ = ChooseKid->items.front();
}

// Opens the first panel after the delay: the one asked for in the preferences, else the one in
// start.
Routine ScriptLogin::DisplayMenuWithDelay() {
    co_await Wait(displayDelay);
    int mode = Prefs::GetInt(LOGIN_MODE_KEY, 0);
    // Cleared and saved at once, so a requested panel counts for one opening and the next one
    // starts normally.
    Prefs::SetInt(LOGIN_MODE_KEY, 0);
    Prefs::Save();
    if (mode != 0) {
        MoveCamera(static_cast<LoginDisplayMode>(mode));
        // The camera move records no history for the mail panels, so the start panel is put there
        // by hand. With mode 2, Back then finds modeStart and moves the camera back.
        previousDisplay.push_back(LoginDisplayMode::modeStart);
    } else {
        ChangeDisplay(start, false);
    }
}

// Coming back to the app while the loading panel shows returns to the choice panel, so the parent
// is not left on a panel without a back button. The history is not touched.
void ScriptLogin::OnApplicationPause(bool paused) {
    if (!paused && currentDisplay == LoginDisplayMode::modeLoading) ChangeDisplay(LoginDisplayMode::modeChoice, false);
}

// ---- panels ----

std::vector<GameObject*> ScriptLogin::ObjectsOf(LoginDisplayMode mode) const {
    switch (mode) {
        case LoginDisplayMode::modeStart: return {textTitle, panelStart};
        case LoginDisplayMode::modeChoice: return {panelChoice, panelBack};
        case LoginDisplayMode::modeMailExistingAccount: return {panelMail, panelBack};
        case LoginDisplayMode::modeMailCreateAccount: return {panelMailCreateAccount, panelBack};
        case LoginDisplayMode::modeForgetPassword: return {pannelForgetPassword, panelBack};
        case LoginDisplayMode::modeLoading: return {pannelLoading};
        case LoginDisplayMode::modeLoadingFacebook: return {pannelLoading, panelBack};
        case LoginDisplayMode::modeError: return {pannelError};
        case LoginDisplayMode::modeChooseKid: {
            if (!ChooseKid) return {};
            // The popup's parent is switched when there is one, so that whatever stands around the
            // list appears and goes with it.
            GameObject* parent = ChooseKid->gameObject()->parentObject();
            return {parent ? parent : ChooseKid->gameObject()};
        }
    }
    return {};
}

// The one place where the mode changes. The order matters: the error text and the history both
// need the old currentDisplay or the old history, so the new mode is stored after them.
void ScriptLogin::ChangeDisplay(LoginDisplayMode newDisplay, bool savePrevious, const std::string& errorString) {
    if (textTitle) textTitle->SetActive(newDisplay == LoginDisplayMode::modeStart);
    if (pannelError) pannelError->SetActive(newDisplay == LoginDisplayMode::modeError);
    if (newDisplay == LoginDisplayMode::modeForgetPassword && inputMailForget)
        inputMailForget->SetValue(TextOf(inputMailExistingAccount));
    if (newDisplay == LoginDisplayMode::modeError) {
        // Taken before the panels are hidden, so that the addresses can be put back when the
        // parent leaves the error.
        SaveMailInput();
        Log::Info("Error string " + errorString);
        std::string key = errorString;
        if (key.empty()) {
            Log::Info(std::string("current Panel ") + ModeName(currentDisplay));
            // An empty key means a failed request. The history is read before anything is pushed:
            // a refused creation went from modeMailCreateAccount to modeLoading, which pushed the
            // former, so its top is the creation panel and the "already exists" text is chosen.
            // Other panels get the default text.
            key = GetLastDisplay() == LoginDisplayMode::modeMailCreateAccount ? "login.errorAccountAlreadyExist"
                                                                              : defaultError;
        }
        if (errorMessage) {
            errorMessage->text = key;
            // A localised label needs the key as well, and is then asked to refresh its text from
            // it.
            if (auto* loc = errorMessage->GetComponent<LocalizedLabel>()) {
                loc->key = key;
                loc->UpdateLocalization();
            }
        }
    }
    // Every object of the table: shown when it belongs to the new mode.
    std::vector<GameObject*> shown = ObjectsOf(newDisplay);
    // Visibility is decided by membership in shown, not by the mode being visited, because objects
    // are shared. Going from modeChoice to modeMailExistingAccount, panelBack is met under both
    // modes and stays on each time.
    for (int m = 0; m <= static_cast<int>(LoginDisplayMode::modeChooseKid); ++m) {
        auto mode = static_cast<LoginDisplayMode>(m);
        if (mode == LoginDisplayMode::modeChooseKid && !ChooseKid) continue;
        for (GameObject* g : ObjectsOf(mode))
            if (g) g->SetActive(std::find(shown.begin(), shown.end(), g) != shown.end());
    }
    // Loading and error panels are passing states and are kept out of the history, so Back does
    // not land on them. From a mail panel through loading to an error, only the mail panel is
    // pushed.
    if (savePrevious && newDisplay != currentDisplay && currentDisplay != LoginDisplayMode::modeLoading &&
        currentDisplay != LoginDisplayMode::modeError)
        previousDisplay.push_back(currentDisplay);
    currentDisplay = newDisplay;
    switch (newDisplay) {
        case LoginDisplayMode::modeMailExistingAccount:
            StartRoutine(CheckSavedCredentials(inputMailExistingAccount, saveMailExistingAccount));
            break;
        case LoginDisplayMode::modeMailCreateAccount:
            StartRoutine(CheckSavedCredentials(inputMailCreateAccount, saveMailCreateAccount));
            break;
        case LoginDisplayMode::modeForgetPassword:
            // The address typed for a reset earlier wins; without one, the address from the
            // sign-in panel is offered.
            StartRoutine(CheckSavedCredentials(inputMailForget,
                                               saveMailForget.empty() ? saveMailExistingAccount : saveMailForget));
            break;
        default:
            break;
    }
}

// Copies the addresses out of the three inputs. Only text with an '@' replaces a saved one, so an
// empty or half-typed box does not wipe a good address.
void ScriptLogin::SaveMailInput() {
    auto keep = [](const Ref<UIInput>& input, std::string& saved) {
        std::string text = TextOf(input);
        if (text.find('@') != std::string::npos) saved = text;
    };
    keep(inputMailExistingAccount, saveMailExistingAccount);
    keep(inputMailCreateAccount, saveMailCreateAccount);
    keep(inputMailForget, saveMailForget);
}

// Puts a saved address back at the end of the frame, after the panel has been switched on. The
// text is passed by value, so this routine keeps its own copy whatever happens to the members
// meanwhile. All three are then cleared, so an old address is not offered again later.
Routine ScriptLogin::CheckSavedCredentials(Ref<UIInput> input, std::string saved) {
    co_await EndOfFrame();
    if (!saved.empty() && input) input->SetValue(saved);
    saveMailExistingAccount.clear();
    saveMailCreateAccount.clear();
    saveMailForget.clear();
}

// The panel Back would return to; an empty history counts as the start panel.
LoginDisplayMode ScriptLogin::GetLastDisplay() const {
    return previousDisplay.empty() ? LoginDisplayMode::modeStart : previousDisplay.back();
}

// Steps back one panel without recording the one it leaves. With the history modeStart,
// modeChoice, the first call shows modeChoice and the second moves the camera to the start; a
// further one does nothing.
void ScriptLogin::Back() {
    SaveMailInput();
    if (previousDisplay.empty()) return;
    LoginDisplayMode top = previousDisplay.back();
    previousDisplay.pop_back();
    // The start panel is reached by a camera move, which undoes the shift made on leaving it; a
    // plain ChangeDisplay would leave the camera where it is.
    if (top != LoginDisplayMode::modeStart) ChangeDisplay(top, false);
    else MoveCamera(LoginDisplayMode::modeStart);
}

// Switches the panels together, whatever the mode. The child popup is not among them, and
// currentDisplay stays as it was.
void ScriptLogin::ActivatePanels(bool active) {
    for (const Ref<GameObject>& g : {textTitle, panelStart, panelChoice, panelMail, panelMailCreateAccount,
                                     pannelForgetPassword, panelBack, pannelError, pannelLoading})
        if (g) g->SetActive(active);
}

void ScriptLogin::MoveCamera(LoginDisplayMode displayMode) {
    StartRoutine(MoveCameraRoutine(displayMode), "MoveCamera");
}

// Hides the panels, slides the camera and shows the new mode on the way. Without the camera object
// nothing changes, the current panel included.
Routine ScriptLogin::MoveCameraRoutine(LoginDisplayMode displayMode) {
    GameObject* camera = GameObject::Find("Camera linotte");
    if (!camera) {
        Log::Error("ScriptLogin :: MoveCamera :: the scene has no object \"Camera linotte\"");
        co_return;
    }
    Vector3 target = camera->transform()->position();
    // The shift is relative to where the camera stands, so moves to and from the start must
    // alternate: from x = 0 it goes to 0.6 for the choice panel and back to 0 for the start.
    target.x += displayMode == LoginDisplayMode::modeStart ? -kCameraShift : kCameraShift;
    // Going forward to the choice panel records the start panel, which is what Back later finds.
    const bool savePrevious = displayMode == LoginDisplayMode::modeChoice;
    ActivatePanels(false);
    Tween::MoveTo(camera, target, kCameraTime).Ease(Ease::OutExpo);
    // Half of kCameraTime: the panel appears while the camera is still easing to its place.
    co_await Wait(1.f);
    ChangeDisplay(displayMode, savePrevious);
}

// ---- buttons ----

void ScriptLogin::OnClickConnexion() {
    Log::Info("Connexion Clicked.");
    MoveCamera(LoginDisplayMode::modeChoice);
}

void ScriptLogin::OnClickChoiceMailExistingAccount() {
    currentLoginType = LoginType::Existing;
    ChangeDisplay(LoginDisplayMode::modeMailExistingAccount, true);
}

void ScriptLogin::OnClickChoiceMailCreateAccount() { ChangeDisplay(LoginDisplayMode::modeMailCreateAccount, true); }

void ScriptLogin::OnClickForgetPassword() { ChangeDisplay(LoginDisplayMode::modeForgetPassword, true); }

void ScriptLogin::OnClickValidateMailExistingAccount() {
    currentLoginType = LoginType::Existing;
    OnClickValidateMail(true);
}

void ScriptLogin::OnClickValidateMailCreateAccount() {
    currentLoginType = LoginType::Create;
    OnClickValidateMail(false);
}

// Both forms send the same request; the flag only selects which pair of inputs is read. The
// difference between signing in and creating lives in currentLoginType, set by the callers.
void ScriptLogin::OnClickValidateMail(bool isExistingAccount) {
    const std::string mail = TextOf(isExistingAccount ? inputMailExistingAccount : inputMailCreateAccount);
    const std::string password = TextOf(isExistingAccount ? inputPasswordExistingAccount : inputPasswordCreateAccount);
    std::string key;
    if (!LoginChecks::CheckLogin(mail, password, key)) {
        // Saving the previous mode puts the form in the history, where OnClickErrorOK looks for
        // it.
        ChangeDisplay(LoginDisplayMode::modeError, true, key);
        return;
    }
    // Shown before the request is sent, so that the reply's own panel change comes after it. It
    // also pushes the form, to which an error can return.
    ChangeDisplay(LoginDisplayMode::modeLoading, true);
    RequestManager::Shared().RequestEnter(mail, password, Reply());
}

// No loading panel here: the form stays up until the reply. Success ends in the last branch of
// RequestComplete, which opens the sign-in panel.
void ScriptLogin::OnClickSubmitForgetPassword() {
    const std::string mail = TextOf(inputMailForget);
    std::string key;
    if (!LoginChecks::CheckMail(mail, key)) {
        ChangeDisplay(LoginDisplayMode::modeError, true, key);
        return;
    }
    RequestManager::Shared().RequestForgotPassword(mail, Reply());
}

void ScriptLogin::OnClickPlayNow() {
    currentLoginType = LoginType::PlayNow;
    AccountManager::Shared().InitializeAccount(std::nullopt, std::nullopt);
    // Replaces the scene to open before NextScene reads it; no request is sent on this path.
    nextScene = scenePlayNow;
    NextScene();
}

void ScriptLogin::OnClickBack() { Back(); }

// Closes the error by going back, except after the creation panel: that one is dropped from the
// history and the sign-in panel opens instead with the same address, ready for an account that
// already exists.
void ScriptLogin::OnClickErrorOK() {
    if (GetLastDisplay() != LoginDisplayMode::modeMailCreateAccount || previousDisplay.empty()) {
        Back();
        return;
    }
    previousDisplay.pop_back();
    if (!saveMailCreateAccount.empty() && inputMailExistingAccount) inputMailExistingAccount->SetValue(saveMailCreateAccount);
    ChangeDisplay(LoginDisplayMode::modeMailExistingAccount, false);
}

// Attaches the waiting child under the chosen name. With nothing attached the next scene opens at
// once; otherwise the child becomes current and is sent, and the reply goes through AttachStep
// again.
void ScriptLogin::OnClickValidateChooseKid() {
    Log::Info("OnClickValidateChooseKid");
    const std::string chosen = ChooseKid ? ChooseKid->value() : std::string();
    KidDataPtr kid = AccountManager::Shared().AttachNonLoggedInKid(chosen);
    if (!kid) {
        Log::Info("OnClickValidateChooseKid is null !!");
        NextScene();
        return;
    }
    Log::Info("OnClickValidateChooseKid attachedKid " + kid->firstname.value_or(""));
    ChangeDisplay(LoginDisplayMode::modeLoading, true);
    AccountManager::Shared().SetCurrentKid(kid);
    // This chain does not carry the played events, so a failure must not be taken for an empty
    // batch of them.
    sentPlayedEvents_ = false;
    RequestManager::Shared().RequestChain(Reply(), RequestChainType::ChainAndFetch);
}

// ---- replies ----

void ScriptLogin::RequestComplete(const ResponseRequest& response) {
    Log::Info("Request complete " + std::to_string(static_cast<int>(response.GetTypeTask())) + " / " +
              response.Error().value_or("") + " / " + (response.SuccessRequest() ? "True" : "False"));
    // The next scene is already loading; acting on a late reply could start a second load or bring
    // a panel up.
    if (leaving_) return;
    const TypeTask kind = response.GetTypeTask();
    // Tested before success or failure: recordings that could not be fetched do not keep the
    // parent from going on.
    if (kind == TypeTask::TASK_GET_RECORDED_SOUND) {
        NextScene();
        return;
    }
    if (response.SuccessRequest()) {
        if (kind == TypeTask::TASK_ENTER) RequestManager::Shared().RequestFetch(Reply());
        else if (SignInSteps::IsFetchOrChain(response)) AttachStep();
        else ChangeDisplay(LoginDisplayMode::modeMailExistingAccount, false);
        return;
    }
    // Has to come before the general error, which would otherwise show for a sign-in that worked.
    if (sentPlayedEvents_ && SignInSteps::EmptyPlayedEvents(response)) {
        // Nothing that could be sent was kept: the sign-in itself went well.
        sentPlayedEvents_ = false;
        ManageRecordedSounds();
        return;
    }
    SignInSteps::LogUnauthorized(response);
    ChangeDisplay(LoginDisplayMode::modeError, true);
}

// Runs after each successful fetch or chain. It sends at most one request per pass, a waiting
// child before waiting events, and its reply brings control back here until nothing is left and
// the recordings follow.
void ScriptLogin::AttachStep() {
    sentPlayedEvents_ = false;
    AccountManager& account = AccountManager::Shared();
    if (AppSettings::attachNonLoggedInKid && account.IsConnected()) {
        if (SignInSteps::PlayedChildWaiting()) {
            auto kids = account.ListKids(true);
            // With children already in the account the parent chooses; with none, the waiting
            // child is attached without a name to match.
            if (ChooseKid && kids && !kids->empty()) {
                ShowChildChoice();
                return;
            }
            if (KidDataPtr kid = account.AttachNonLoggedInKid("")) {
                Log::Info("Try to attach kid " + kid->firstname.value_or("") + " id " + kid->id.value_or(""));
                account.SetCurrentKid(kid);
                RequestManager::Shared().RequestChain(Reply(), RequestChainType::ChainAndFetch);
                return;
            }
        } else if (SignInSteps::PlayedEventsWaiting()) {
            Log::Info("Send not logged in requests");
            // Set just for this batch, so that RequestComplete can recognise the reply that says
            // there was nothing to send.
            sentPlayedEvents_ = true;
            RequestManager::Shared().RequestChain(Reply(), RequestChainType::ChainAndNonLogged);
            return;
        }
    }
    ManageRecordedSounds();
}

// Fills and shows the popup. ChooseKid is used unchecked, so the caller must have tested it, as
// AttachStep does.
void ScriptLogin::ShowChildChoice() {
    ChangeDisplay(LoginDisplayMode::modeChooseKid, false);
    // The placeholder first, then the account's children in its order (a
    // second sign-in in the same scene starts the list afresh).
    ChooseKid->items = {chooseKidPlaceholder_};
    for (const auto& kid : AccountManager::Shared().ListKids(true).value_or(std::vector<KidDataPtr>()))
        if (kid) ChooseKid->AddItem(kid->firstname.value_or(""));
    // The placeholder is a text key: its localiser shows it in the parent's language.
    ChooseKid->gameObject()->SendMessage("UpdateLocalization");
    ChooseKid->SetValue(ChooseKid->items.front());
}

// Asks in one request for the recordings without a local clip. Returns true when a request is
// under way, whose reply opens the next scene, and false when none was needed and the scene is
// opening already.
bool ScriptLogin::ManageRecordedSounds() {
    std::vector<std::string> words;
    for (const std::string& w : AccountManager::Shared().GetAllWords())
        if (!ContentManager::Shared().ClipExists(w)) words.push_back(w);
    if (words.empty()) {
        NextScene();
        return false;
    }
    RequestManager::Shared().RequestGetRecordedSounds(words, Reply());
    return true;
}

// Makes sure of a child before leaving; the save-file path in OnEnable goes straight to
// LoadNextScene.
void ScriptLogin::NextScene() {
    SignInSteps::EnsureAChild();
    LoadNextScene();
}

void ScriptLogin::LoadNextScene() {
    // Only a sign-in or a creation is reported; playing without an account sends nothing. A
    // missing user counts as 0 launches.
    if (currentLoginType == LoginType::Create || currentLoginType == LoginType::Existing) {
        auto user = AccountManager::Shared().User();
        TovrinAnalytics::Shared().SendMetric(currentLoginType == LoginType::Create ? kMetricCreate : kMetricExisting,
                                             user ? user->launchCount : 0);
    }
    if (nextScene.empty()) {
        Log::Error("You must set nextScene with a valid scene name.");
        return;
    }
    // A copy, so that the fallback does not change nextScene itself.
    std::string scene = nextScene;
    if (!SceneLoader::SceneInBuild(scene)) {
        Log::Info("ScriptLogin :: " + scene + " is not in this build, the garden opens instead");
        scene = "SceneMenu";
    }
    // Set before the load, so that replies coming during the transition are dropped. The return
    // above leaves it unset, as the scene then stays open.
    leaving_ = true;
    SceneManager::Shared().LoadScene(scene, TransitionType::IN_OUT);
}
