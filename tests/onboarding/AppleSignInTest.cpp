// Apple sign-in over a scripted stand-in for Apple's service and the fake
// game server: the stored identifier signs in again, a credential without an
// address goes through the server's exchange, and every ending sets the flag
// the waiting panels poll.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "onboarding/LoginFixture.h"
#include "onboarding/LoginPanels.h"
#include "onboarding/SignInWithAppleManager.h"
#include "platform/device/SecureStore.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "services/AppSettings.h"

using vl::AppleCredential;
using vl::AppleCredentialState;

namespace {

// Answers as scripted, each at the pump after the call, as the real service does.
class ScriptedAppleService : public vl::AppleSignInService {
public:
    // Owned jointly by the test and the service. The manager takes the service itself away from
    // the test, so this is how a test sets the answers and reads the call counts afterwards.
    struct Script {
        std::optional<AppleCredentialState> state;  // none: the state cannot be read
        std::optional<AppleCredential> signIn;      // none: the parent cancelled
        std::optional<AppleCredential> quick;
        int stateCalls = 0, signInCalls = 0, quickCalls = 0, signOutCalls = 0;
        // Holds the callback the manager registers, which lets a test announce a revocation
        // whenever it likes.
        std::function<void(const std::string&)> revoked;
    };
    explicit ScriptedAppleService(std::shared_ptr<Script> s) : s_(std::move(s)) {}

    void OnCredentialsRevoked(std::function<void(const std::string&)> cb) override { s_->revoked = std::move(cb); }
    void GetCredentialState(const std::string&, StateDone done, Failed failed) override {
        ++s_->stateCalls;
        // Copied at the time of the call, so changing the script later does not alter an answer
        // already waiting in the queue.
        auto state = s_->state;
        Later([=] { state ? done(*state) : failed("no state"); });
    }
    void SignIn(CredentialDone done, Failed failed) override {
        ++s_->signInCalls;
        auto c = s_->signIn;
        Later([=] { c ? done(*c) : failed("cancelled"); });
    }
    void QuickSignIn(CredentialDone done, Failed failed) override {
        ++s_->quickCalls;
        auto c = s_->quick;
        Later([=] { c ? done(*c) : failed("none"); });
    }
    void SignOut() override { ++s_->signOutCalls; }
    // The queue is swapped out before the callbacks run. A callback may make another call, which
    // lands in the emptied queue and is answered at the next pump, and the loop never walks a
    // container that is growing.
    void Pump() override {
        std::deque<std::function<void()>> due;
        due.swap(queued_);
        for (auto& f : due) f();
    }

private:
    void Later(std::function<void()> f) { queued_.push_back(std::move(f)); }
    std::shared_ptr<Script> s_;
    std::deque<std::function<void()>> queued_;
};

// An absent value stands for a field the credential lacks, which is not the same as an empty
// string.
AppleCredential AppleId(std::optional<std::string> user, std::optional<std::string> email) {
    AppleCredential c;
    c.user = std::move(user);
    c.email = std::move(email);
    return c;
}

constexpr const char* kExchange = "/api/orvanta-preschool/getAppleUserId";
constexpr const char* kSetId = "/api/orvanta-preschool/setAppleUserId";

}  // namespace

class AppleSignIn : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        // An identifier left in the secure store by an earlier test would make Init() ask for its
        // state and sign in.
        vl::SecureStore::Delete(SignInWithAppleManager::USER_ID_KEY);
        script = std::make_shared<ScriptedAppleService::Script>();
        SignInWithAppleManager::UseServiceForTests(std::make_unique<ScriptedAppleService>(script), true);
    }
    void TearDown() override {
        // The manager is a single shared instance, so the scripted service has to be taken out or
        // it would stay in place for the next test.
        SignInWithAppleManager::UseServiceForTests(nullptr, false);
        vl::SecureStore::Delete(SignInWithAppleManager::USER_ID_KEY);
        LoginTest::TearDown();
    }
    // The two halves live apart: the identifier, which serves as the password, in the secure store
    // and the address in the ordinary preferences.
    static void StoreCredentials(const std::string& id, const std::string& email) {
        vl::SecureStore::Set(SignInWithAppleManager::USER_ID_KEY, id);
        vl::Prefs::SetString(SignInWithAppleManager::EMAIL_KEY, email);
    }
    SignInWithAppleManager& Apple() { return SignInWithAppleManager::Instance(); }
    bool Popup() { return Apple().popupBox() != nullptr; }
    std::shared_ptr<ScriptedAppleService::Script> script;
};

// The platform must be an iPhone and the major version at least 13. "iPhone OS 9.13.1" has major
// version 9 and fails, "iPadOS 17" passes without a minor part, and an empty text counts as
// unsupported.
TEST_F(AppleSignIn, OnlyAnIPhoneFromSystemThirteenOnHasIt) {
    struct Case {
        vl::RuntimePlatform platform;
        const char* os;
        bool supported;
    };
    const Case table[] = {{vl::RuntimePlatform::LinuxPlayer, "Debian GNU/Linux 12 (bookworm)", false},
                          {vl::RuntimePlatform::Android, "Android OS 13.0 / API-33", false},
                          {vl::RuntimePlatform::IPhonePlayer, "iOS 12.4", false},
                          {vl::RuntimePlatform::IPhonePlayer, "iPhone OS 9.13.1", false},  // "13." in its text
                          {vl::RuntimePlatform::IPhonePlayer, "iOS 13.0", true},
                          {vl::RuntimePlatform::IPhonePlayer, "iOS 16.4", true},  // no "13." in its text
                          {vl::RuntimePlatform::IPhonePlayer, "iPadOS 17", true},
                          {vl::RuntimePlatform::IPhonePlayer, "", false}};
    for (const auto& c : table) EXPECT_EQ(SignInWithAppleManager::SupportedOn(c.platform, c.os), c.supported) << c.os;
    SignInWithAppleManager::UseServiceForTests(nullptr, false);
    EXPECT_FALSE(Apple().SignInWithAppleSupported()) << "not on this computer";
}

// Init() asks for the state of the stored identifier. Once that comes back as authorized, the
// manager posts to /api/enter with the stored address and the identifier as password.
TEST_F(AppleSignIn, AnAuthorizedStoredIdentifierSignsInWithItAsThePassword) {
    StoreCredentials("apple-001", "parent@example.com");
    script->state = AppleCredentialState::Authorized;
    Apple().Init();
    ASSERT_TRUE(StepUntil([&] { return AccountManager::Shared().IsConnected(); }));
    auto enter = server->requestsTo("/api/enter").at(0).Json();
    EXPECT_EQ(enter["user"]["email"], "parent@example.com");
    EXPECT_EQ(enter["user"]["password"], "apple-001");
    // The identifier works as a password and the address is personal, so neither may appear in the
    // log.
    EXPECT_FALSE(Logged("apple-001"));
    EXPECT_FALSE(Logged("parent@example.com"));
}

TEST_F(AppleSignIn, AlreadySignedInAsTheStoredAddressNothingIsSwapped) {
    SignIn();
    StoreCredentials("apple-001", "parent@example.com");
    script->state = AppleCredentialState::Authorized;
    Apple().Init();
    // The state answer only arrives at a later pump. These frames give it time to come in and
    // cause a request, so the empty list below means something.
    engine->StepFrames(5);
    EXPECT_TRUE(server->requests().empty());
    EXPECT_EQ(AccountManager::Shared().TokenAccount(), Token);
}

// A state other than Authorized does not end the attempt: the manager falls back on the quick
// sign-in, which asks the parent nothing, and the full sign-in must stay unused.
TEST_F(AppleSignIn, AnotherStateSignedOutTriesTheQuickSignIn) {
    StoreCredentials("apple-001", "parent@example.com");
    script->state = AppleCredentialState::NotFound;
    script->quick = AppleId("apple-001", std::string("parent@example.com"));
    Apple().Init();
    ASSERT_TRUE(StepUntil([&] { return AccountManager::Shared().IsConnected(); }));
    EXPECT_EQ(script->quickCalls, 1);
    EXPECT_EQ(script->signInCalls, 0) << "no question asked";
}

// The whole path for a credential with an identifier only: the exchange turns the identifier into
// an address, /api/enter signs in with both, then the identifier is sent to the server and the
// account is fetched.
TEST_F(AppleSignIn, WithoutAnAddressTheServerExchangeGivesItAndASuccessIsMarkedInTheSave) {
    // The reply ends in a line break on purpose. The address sent and stored below has none, so it
    // must be trimmed.
    server->Reply(kExchange, "parent@example.com\n");
    script->signIn = AppleId("apple-002", std::nullopt);
    Apple().SignInWithApple();
    // Still false, because the credential is only delivered at a later pump.
    EXPECT_FALSE(SignInWithAppleManager::signInFinished);
    ASSERT_TRUE(StepUntil([&] { return SignInWithAppleManager::signInFinished; }));
    // These two requests may still be under way when the flag is set, so they are waited for
    // separately. Their order relative to each other is not checked.
    ASSERT_TRUE(StepUntil([&] { return server->requestsTo(kSetId).size() == 1 && server->requestsTo("/api/fetch").size() == 1; }));
    EXPECT_EQ(server->requests().at(0).path, kExchange);
    EXPECT_EQ(server->requests().at(0).body, "userId=apple-002");
    EXPECT_EQ(server->requests().at(1).path, "/api/enter");
    EXPECT_EQ(server->requests().at(1).Json()["user"]["password"], "apple-002");
    EXPECT_EQ(server->requests().at(1).Json()["user"]["email"], "parent@example.com");
    EXPECT_FALSE(Popup());
    std::string id;
    EXPECT_TRUE(vl::SecureStore::Get(SignInWithAppleManager::USER_ID_KEY, id));
    EXPECT_EQ(id, "apple-002");
    EXPECT_EQ(vl::Prefs::GetString(SignInWithAppleManager::EMAIL_KEY), "parent@example.com");
    // Read back from the disk, which shows that the mark was saved and not just set in memory.
    auto saved = FileManager::DeserializeData<UserData>(ConstantPath::PATH_USER_DATA());
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->signedInWithApple);
    EXPECT_EQ(saved->currentAppVersion, AppSettings::version);
    EXPECT_FALSE(Logged("apple-002"));
}

// A panel polls the flag, so an ending that left it unset would keep the panel waiting forever.
// Cancelling is the parent's own choice and shows no popup; the other three endings do.
TEST_F(AppleSignIn, EveryEndingWithoutAnAccountSetsTheFlagAndAFailedReplyShowsThePopup) {
    struct Case {
        const char* name;
        std::optional<AppleCredential> credential;
        const char* exchange;  // the exchange's reply
        int enterStatus;
        bool popup;
    };
    const Case table[] = {
        {"cancelled", std::nullopt, "", 200, false},
        {"no user id", AppleId(std::nullopt, std::string("parent@example.com")), "", 200, true},
        {"exchange without @", AppleId("apple-003", std::nullopt), "unknown", 200, true},
        {"refused sign-in", AppleId("apple-003", std::string("parent@example.com")), "", 401, true},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        // The old server is destroyed before the new one is built, so two never live at once. The
        // new one also starts without the replies and requests of the previous row.
        server.reset();
        server = std::make_unique<FakeGameServer>(dataDir.string());
        server->Reply(kExchange, c.exchange);
        server->Reply("/api/enter", "{}", c.enterStatus);
        // Closes what the previous row left open. Otherwise a stale popup would be taken for this
        // row's result.
        Apple().ClosePopup();
        script->signIn = c.credential;
        Apple().SignInWithApple();
        ASSERT_TRUE(StepUntil([&] { return SignInWithAppleManager::signInFinished; }));
        engine->StepFrames(1);
        EXPECT_EQ(Popup(), c.popup);
        EXPECT_FALSE(AccountManager::Shared().IsConnected());
    }
    // The popup's one button closes it.
    ASSERT_TRUE(Popup());
    auto* ok = Apple().popupBox()->GetComponentInChildren<vl::UIButton>(true);
    ok->OnClick();
    engine->StepFrames(1);
    EXPECT_FALSE(Popup());
}

// Init() registers the callback that the test then calls directly. It must remove the identifier,
// the address and the saved user data together, since any one left behind would keep part of the
// old account on the device.
TEST_F(AppleSignIn, RevokedCredentialsAreDeletedAndTheAccountIsLoggedOutLocally) {
    SignIn();
    StoreCredentials("apple-001", "parent@example.com");
    script->state = AppleCredentialState::Authorized;
    Apple().Init();
    // An empty function here would throw when called, so the test stops first if nothing was
    // registered.
    ASSERT_TRUE(script->revoked);
    script->revoked("revoked by the user");
    std::string id;
    EXPECT_FALSE(vl::SecureStore::Get(SignInWithAppleManager::USER_ID_KEY, id));
    EXPECT_FALSE(vl::Prefs::HasKey(SignInWithAppleManager::EMAIL_KEY));
    EXPECT_FALSE(FileManager::FileExists(ConstantPath::PATH_USER_DATA()));
}

TEST_F(AppleSignIn, ThePanelShowsItsAppleButtonWhereSupportedAndOpensTheGardenOnceSignedIn) {
    ASSERT_TRUE(engine->LoadScene("NewIntro"));
    vl::GameObject* panels = vl::Object::Instantiate(*vl::Resources::Load<vl::Template>("Prefabs/UILoginNewIntro"));
    // Shown, At and Click find objects by path, so the instance needs exactly this name.
    panels->SetName("UILoginNewIntro");
    At("UILoginNewIntro/Panel")->SetActive(true);
    engine->StepFrames(1);
    ASSERT_TRUE(Shown("UILoginNewIntro/Panel/Apple"));
    // This credential has both fields, so the sign-in needs no exchange and no reply is set for
    // one.
    script->signIn = AppleId("apple-004", std::string("parent@example.com"));
    Click("UILoginNewIntro/Panel/Apple");
    ASSERT_TRUE(OnScene("SceneMenu"));
    EXPECT_TRUE(AccountManager::Shared().IsConnected());
}
