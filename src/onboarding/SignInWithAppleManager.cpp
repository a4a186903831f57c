/*
 * Takes an Apple credential through to a signed-in account. Init checks the stored identifier,
 * which leads to a direct server request or a silent sign-in, while SignInWithApple starts the
 * interactive one. Both kinds of sign-in hand their credential to SetupSignedInWithCredential,
 * which first asks the server for the address when the credential has none. Server replies come
 * back to RequestComplete, which decides the next request from the type of the finished task.
 * Answers can arrive after the component is gone, so callbacks that use it hold a Ref and test it
 * first.
 */
#include "onboarding/SignInWithAppleManager.h"

#include <cctype>

#include "learner/AccountManager.h"
#include "onboarding/SignInSteps.h"
#include "platform/core/Log.h"
#include "platform/device/Http.h"
#include "platform/device/Prefs.h"
#include "platform/device/SecureStore.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRoot.h"
#include "server/ConstantRequest.h"
#include "server/RequestManager.h"
#include "services/AppSettings.h"

using namespace vl;

void SignInWithAppleManager::Describe(Describer<SignInWithAppleManager>& d) {
    d.message("SignInWithApple", &SignInWithAppleManager::SignInWithApple);
    d.message("ClosePopup", &SignInWithAppleManager::ClosePopup);
    d.message("Logout", &SignInWithAppleManager::Logout);
}
VL_COMPONENT(SignInWithAppleManager)

namespace {
std::string StoredId() {
    std::string id;
    SecureStore::Get(SignInWithAppleManager::USER_ID_KEY, id);
    return id;
}
std::string StoredEmail() { return Prefs::GetString(SignInWithAppleManager::EMAIL_KEY, ""); }
// Flushes the identifier and saves the address at once, so the pair does not depend on a later
// save. The next start needs both to send its request without asking Apple again.
void Store(const std::string& email, const std::string& userId) {
    SecureStore::Set(SignInWithAppleManager::USER_ID_KEY, userId);
    SecureStore::Flush();
    Prefs::SetString(SignInWithAppleManager::EMAIL_KEY, email);
    Prefs::Save();
}
// " a@b \n" has six characters: b stops at 1 and e at 4, which leaves "a@b". For blank text b runs
// up to e and the result is empty. The casts matter because isspace is undefined for negative char
// values.
std::string Trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}
}  // namespace

SignInWithAppleManager& SignInWithAppleManager::Instance() {
    if (!instance) {
        GameObject* go = GameObject::Create("SignInWithAppleManager");
        Object::DontDestroyOnLoad(go);
        instance = go->AddComponent<SignInWithAppleManager>();
    }
    return *instance;
}

// Dropping the live instance's service makes its next Service() call pick up the new one, and
// clearing initialised_ lets Init register its handler and check the credentials again.
void SignInWithAppleManager::UseServiceForTests(std::unique_ptr<AppleSignInService> service, bool supported) {
    testService = std::move(service);
    if (testService) supportedForTests = supported;
    else supportedForTests.reset();
    signInFinished = false;
    if (instance) {
        instance->service_.reset();
        instance->initialised_ = false;
    }
}

AppleSignInService& SignInWithAppleManager::Service() {
    // The test service is moved out, so it goes to the first instance that asks; after that the
    // platform's own service is used until another one is set.
    if (!service_) service_ = testService ? std::move(testService) : AppleSignInService::ForThisPlatform();
    return *service_;
}

bool SignInWithAppleManager::SupportedOn(RuntimePlatform platform, const std::string& operatingSystem) {
    if (platform != RuntimePlatform::IPhonePlayer) return false;
    // The major version is the first number of the system's text ("iOS 16.4", "iPhone OS 13.0").
    size_t at = operatingSystem.find_first_of("0123456789");
    // A text without a digit has no version to compare and counts as unsupported.
    if (at == std::string::npos) return false;
    long major = 0;
    for (; at < operatingSystem.size() && std::isdigit(static_cast<unsigned char>(operatingSystem[at])); ++at) {
        major = major * 10 + (operatingSystem[at] - '0');
        // Keeps a very long run of digits from overflowing. The value is far above 13 by then, so
        // stopping early does not change the answer.
        if (major > 100000) break;
    }
    return major >= 13;
}

bool SignInWithAppleManager::SignInWithAppleSupported() const {
    if (supportedForTests) return *supportedForTests;
    return SupportedOn(DeviceInfo::platform(), DeviceInfo::operatingSystem());
}

// Makes the callback given to each server request here. It holds a Ref instead of a bare this, so
// a reply that comes after the component was destroyed is dropped.
Task::Callback SignInWithAppleManager::Reply() {
    Ref<SignInWithAppleManager> self(this);
    return [self](const ResponseRequest& r) {
        if (self) self->RequestComplete(r);
    };
}

void SignInWithAppleManager::Update() {
    // Pumps a service that exists but does not create one, so an idle component costs nothing per
    // frame.
    if (service_) service_->Pump();
}

void SignInWithAppleManager::Init() {
    // A second call would register the revocation handler twice and repeat the credential check.
    if (initialised_) return;
    initialised_ = true;
    Log::Info("INIT SIGN IN WITH APPLE?!?!?!");
    Ref<SignInWithAppleManager> self(this);
    Service().OnCredentialsRevoked([self](const std::string& text) {
        Log::Info("Credentials revoked " + text);
        if (self) self->DeleteCredentials();
    });
    CheckUpCredentials();
}

// Starts from the stored identifier and does nothing without one. Authorized with a known address
// sends the enter request directly; another state tries a silent sign-in, but only while no
// account is connected. The identifier and address are copied into the callback, so the answer is
// judged against the values that were asked about.
void SignInWithAppleManager::CheckUpCredentials() {
    if (!SignInWithAppleSupported()) return;
    const std::string userId = StoredId();
    const std::string email = StoredEmail();
    if (userId.empty()) return;
    Log::Info("Checking credentials...");
    Ref<SignInWithAppleManager> self(this);
    Service().GetCredentialState(
        userId,
        [self, userId, email](AppleCredentialState state) {
            if (!self) return;
            AccountManager& account = AccountManager::Shared();
            if (state == AppleCredentialState::Authorized) {
                if (email.empty()) return;
                // Already signed in as that account: a new sign-in would swap it,
                // and its changes not yet sent, for an empty one.
                if (account.IsConnected() && account.EmailAccount() == email) return;
                RequestManager::Shared().RequestEnter(email, userId, self->Reply());
            } else if (!account.IsConnected()) {
                self->SignInSilently();
            }
        },
        [self](const std::string& description) {
            if (!self) return;
            self->DeleteCredentials();
            Log::Info("Couldn't get Credential state for stored user ID: " + description);
        });
}

// The flag is lowered before the service is called, so that a quick answer cannot be overwritten.
// A failure raises it at once; after a success it stays down until the credential is turned away
// or the server has answered.
void SignInWithAppleManager::SignInWithApple() {
    signInFinished = false;
    Log::Info("Signing in...");
    Ref<SignInWithAppleManager> self(this);
    Service().SignIn(
        [self](const AppleCredential& credential) {
            if (!self) return;
            Log::Info("Sign In with Apple was successful");
            // An identifier that comes without an address is not stored here.
            // GetEmailFromWebServer stores the pair once the server has supplied the address.
            if (credential.kind == AppleCredential::Kind::AppleId && credential.user && credential.email)
                Store(*credential.email, *credential.user);
            self->SetupSignedInWithCredential(credential);
        },
        [](const std::string& description) {
            signInFinished = true;
            Log::Info("Sign In With Apple failed: " + description);
        });
}

// Runs without the user having asked, so a failure is only logged: no popup, and signInFinished is
// left alone. A success takes the same path as the interactive sign-in but does not store the
// credential itself.
void SignInWithAppleManager::SignInSilently() {
    Log::Info("Signing in silently...");
    Ref<SignInWithAppleManager> self(this);
    Service().QuickSignIn(
        [self](const AppleCredential& credential) {
            if (!self) return;
            Log::Info("Silent sign in was successful");
            self->SetupSignedInWithCredential(credential);
        },
        [](const std::string& description) { Log::Info("Silent Sign In With Apple failed: " + description); });
}

void SignInWithAppleManager::SetupSignedInWithCredential(const std::optional<AppleCredential>& credential) {
    if (!credential) return;
    if (credential->kind != AppleCredential::Kind::AppleId) {
        // A password or unknown credential cannot be used for the enter request, so the attempt
        // ends here without a popup.
        signInFinished = true;
        Log::Info(credential->kind == AppleCredential::Kind::Password ? "USERNAME/PASSWORD RECEIVED (iCloud?)"
                                                                       : "Unknown credentials for user");
        return;
    }
    Log::Info("APPLE ID CREDENTIAL RECEIVED");
    if (credential->user && !credential->user->empty()) {
        if (credential->email && !credential->email->empty())
            RequestManager::Shared().RequestEnter(*credential->email, *credential->user, Reply());
        else
            StartRoutine(GetEmailFromWebServer(*credential->user), "GetEmailFromWebServer");
        return;
    }
    // Nothing to sign in with: the waiting panel must not wait for ever.
    EndWithPopup();
}

// The identifier is taken by value because the coroutine outlives the call that starts it; a
// reference could dangle after the first co_await.
Routine SignInWithAppleManager::GetEmailFromWebServer(std::string userId) {
    co_await NextFrame();
    auto transfer = Http::PostForm(ConstantRequest::URL_API() + ConstantRequest::URL_API_GET_APPLEUSERID,
                                   {{"userId", userId}});
    while (!transfer->isDone()) co_await NextFrame();
    // A failed transfer becomes an empty string, so it takes the same exit as a reply without an
    // '@'.
    const std::string email = transfer->succeeded() ? Trimmed(transfer->text()) : std::string();
    if (email.find('@') == std::string::npos) {
        Log::Info("SignInWithAppleManager :: the user-id exchange gave no address");
        EndWithPopup();
        co_return;
    }
    // Stored before the request goes out, because RequestComplete reads the pair back when the
    // enter reply arrives.
    Store(email, userId);
    RequestManager::Shared().RequestEnter(email, userId, Reply());
}

// Tells the server which address belongs to the identifier. The outcome is not read, as the
// sign-in has already succeeded and does not depend on it.
Routine SignInWithAppleManager::SetCredentialsToWebServer(std::string email, std::string userId) {
    co_await NextFrame();
    auto transfer = Http::PostForm(ConstantRequest::URL_API() + ConstantRequest::URL_API_SET_APPLEUSERID,
                                   {{"email", email}, {"userId", userId}});
    while (!transfer->isDone()) co_await NextFrame();
}

void SignInWithAppleManager::EndWithPopup() {
    ShowPopup("", "", [] { SignInWithAppleManager::Instance().ClosePopup(); });
    // Raised even if ShowPopup found no template, so whoever waits on the flag is released in
    // either case.
    signInFinished = true;
}

// Each successful reply leads to the next step: enter asks for a fetch, and fetch or chain looks
// for something played before sign-in to send. The requests made here pass Reply() again, so their
// answers return to this method until nothing is left waiting.
void SignInWithAppleManager::RequestComplete(const ResponseRequest& response) {
    AccountManager& account = AccountManager::Shared();
    if (!response.SuccessRequest()) {
        // Has to come before the failure handling: a batch with nothing to send would otherwise
        // show the popup although the account is signed in.
        if (SignInSteps::EmptyPlayedEvents(response)) return;
        SignInSteps::LogUnauthorized(response);
        EndWithPopup();
        return;
    }
    if (response.GetTypeTask() == TypeTask::TASK_ENTER) {
        RequestManager::Shared().RequestFetch(Reply());
        Log::Info("Connection succeeded!");
        if (auto user = account.User()) {
            user->signedInWithApple = true;
            user->currentAppVersion = AppSettings::version;
            account.SaveUserData();
        }
        // The sign-in counts as finished once enter succeeds; the fetch asked for above may still
        // be running.
        signInFinished = true;
        const std::string email = StoredEmail(), userId = StoredId();
        if (!email.empty() && !userId.empty())
            StartRoutine(SetCredentialsToWebServer(email, userId), "SetCredentialsToWebServer");
        return;
    }
    if (!SignInSteps::IsFetchOrChain(response) || !AppSettings::attachNonLoggedInKid || !account.IsConnected()) return;
    // The child goes first. The chain's reply comes back here, and the kept events get their turn
    // when no child file is waiting any more.
    if (SignInSteps::PlayedChildWaiting()) {
        KidDataPtr kid = SignInSteps::AttachPlayedChild("");
        // Without an attached child there is nothing new to save or send, so the flow stops.
        if (!kid) return;
        if (auto user = account.User()) user->signedInWithApple = true;
        account.SaveUserData();
        RequestManager::Shared().RequestChain(Reply(), RequestChainType::ChainAndFetch);
    } else if (SignInSteps::PlayedEventsWaiting()) {
        RequestManager::Shared().RequestChain(Reply(), RequestChainType::ChainAndNonLogged);
    }
}

// The stored identifier is the guard: without one the method returns before LogOut, so an account
// signed in by other means stays connected. With one, the identifier and the address are removed
// together and the account is logged out.
void SignInWithAppleManager::DeleteCredentials() {
    if (!SecureStore::Has(USER_ID_KEY)) return;
    Log::Info("DELETING DCREDENTIAL");
    SecureStore::Delete(USER_ID_KEY);
    Prefs::DeleteKey(EMAIL_KEY);
    Prefs::Save();
    AccountManager::Shared().LogOut();
}

void SignInWithAppleManager::ShowPopup(const std::string&, const std::string&, SignInWithAppleButtonResult callback) {
    // Removes an earlier popup first, so at most one is open and popupBox_ refers to it.
    ClosePopup();
    auto tmpl = Resources::Load<Template>(POPUP);
    if (!tmpl) {
        Log::Error(std::string("SignInWithAppleManager :: no template ") + POPUP);
        // With no template there is no button, so the callback does not run.
        return;
    }
    popupBox_ = Object::Instantiate(*tmpl);
    if (auto* root = popupBox_->GetComponent<UIRoot>()) root->sortingOrder = kPopupSortingOrder;
    if (auto* button = popupBox_->GetComponentInChildren<UIButton>(true)) button->onClickEvent.Add(std::move(callback));
}

// Can be called with no popup open, as ShowPopup does each time. The reference is cleared so that
// a second call does not destroy the object again.
void SignInWithAppleManager::ClosePopup() {
    if (popupBox_) Object::Destroy(popupBox_.get());
    popupBox_ = nullptr;
}

// Only opens the popup. The service is signed out when its button is pressed, through
// ShowSettingsThenClose.
void SignInWithAppleManager::Logout() {
    ShowPopup("", "", [] { SignInWithAppleManager::Instance().ShowSettingsThenClose(); });
}

void SignInWithAppleManager::ShowSettingsThenClose() {
    Service().SignOut();
    ClosePopup();
    if (GameObject* dashboard = GameObject::Find("New Dashboard")) dashboard->SetActive(false);
}
