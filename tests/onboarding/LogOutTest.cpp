// The log-out button, the buttons that open the login scene, the login
// interface after its clip and the signed-in indicator.
#include <gtest/gtest.h>

#include "onboarding/LoginEntryPoints.h"
#include "onboarding/LoginFixture.h"
#include "onboarding/SignInSteps.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"

using vl::GameObject;

// Places the log-out, login and indicator prefabs in a loaded scene, clicks them against the fake
// server, and checks the outcome on screen and in two save files: the account in use, and the one
// kept for a child played while signed out. PlayInGarden prepares the signed-out start, SignIn the
// signed-in one. Tests load their scene first and call Place afterwards, so that the prefab
// belongs to the running scene. The last tests turn to the login interface and the indicator,
// where the number of frames or seconds stepped is what is being checked.
class LogOutAndEntryPoints : public LoginTest {
protected:
    GameObject* Place(const std::string& name) {
        GameObject* g = vl::Object::Instantiate(*vl::Resources::Load<vl::Template>("Prefabs/" + name));
        // Path lookups such as "LogOutButton/LogOut" begin with the root's name, so the copy gets
        // exactly the prefab's name. The frame after it lets its components start.
        g->SetName(name);
        engine->StepFrames(1);
        return g;
    }
    // Signed out, playing `name` in the garden.
    void PlayInGarden(const std::string& name = "Léo") {
        KeepPlayedChild(name, 2);
        // Loads the account from the kept file, so it has to follow KeepPlayedChild, which writes
        // that file and drops the account held in memory.
        ASSERT_TRUE(AccountManager::Shared().UseNonLoggedInAccount());
        ASSERT_TRUE(engine->LoadScene("SceneMenu"));
        engine->StepFrames(1);
    }
    // Counts children flagged as deleted as well, so a result of 1 means that nothing of the
    // former account is left in the file.
    static size_t SavedKidCount() {
        auto u = FileManager::DeserializeData<UserData>(ConstantPath::PATH_USER_DATA());
        return u && u->kids ? u->kids->size() : 0;
    }
    static std::string KeptKidName() {
        auto u = FileManager::DeserializeData<UserData>(ConstantPath::PATH_USER_DATA_NOT_LOGGED_IN());
        return u && u->currentKid && u->currentKid->firstname ? *u->currentKid->firstname : std::string("<none>");
    }
};

TEST_F(LogOutAndEntryPoints, SignedOutTheLogOutGivesAFreshAccountWithOneDefaultChildInTheGarden) {
    PlayInGarden("Léo");
    Place("LogOutButton");
    // Signed out, there is no server to tell: the loader is already gone when the click returns,
    // and no request is recorded.
    Click("LogOutButton/LogOut");
    EXPECT_FALSE(Shown("LogOutButton/Loader")) << "the answer came at once";
    ASSERT_TRUE(OnScene("SceneMenu"));
    EXPECT_TRUE(server->requests().empty());
    EXPECT_EQ(SavedKidCount(), 1u);
    EXPECT_EQ(SavedKidName(), AccountManager::Shared().DEFAULT_KID_NAME);
    EXPECT_EQ(KeptKidName(), "Léo") << "the played child waits for a sign-in";
}

TEST_F(LogOutAndEntryPoints, SignedInTheLogOutIsTheBatchsLastEntryWithTheToken) {
    SignIn("Lina");
    // The intro, not the garden: its own periodic batch would go first.
    ASSERT_TRUE(engine->LoadScene("NewIntro"));
    Place("LogOutButton");
    engine->StepFrames(1);
    EXPECT_EQ(Text("LogOutButton/Email"), "parent@example.com");
    Click("LogOutButton/LogOut");
    EXPECT_TRUE(Shown("LogOutButton/Loader"));
    ASSERT_TRUE(StepUntil([] { return !AccountManager::Shared().IsConnected(); }));
    ASSERT_EQ(server->requestsTo("/api/chain").size(), 1u);
    auto batch = server->requestsTo("/api/chain").at(0).Json()["requests"];
    // The log-out closes the batch, so changes still waiting, such as the new child, are sent
    // ahead of it while the account is still signed in.
    EXPECT_EQ(batch.back()["method"], "POST");
    EXPECT_EQ(batch.back()["resource"], "/logout");
    EXPECT_EQ(batch.back()["body"]["token"], Token);
    EXPECT_NE(batch.dump().find("Lina"), std::string::npos) << "the pending child went first";
    ASSERT_TRUE(OnScene("SceneMenu"));
    EXPECT_EQ(SavedKidCount(), 1u);
    EXPECT_EQ(SavedKidName(), AccountManager::Shared().DEFAULT_KID_NAME);
    EXPECT_FALSE(SignInSteps::PlayedChildWaiting()) << "a signed-in account is not kept for a sign-in";
}

TEST_F(LogOutAndEntryPoints, AServerThatCannotBeReachedKeepsTheAccountAndSaysSo) {
    struct Trouble {
        const char* name;
        int status;
        bool never, down;
        bool logsOut;
    };
    // The first three rows leave it unknown whether the server took the log-out, so the account,
    // its token and its child must stay. A 401 says that the token is already refused, so the
    // log-out goes through.
    const Trouble table[] = {{"500", 500, false, false, false},
                             {"time-out", 200, true, false, false},
                             {"no server", 200, false, true, false},
                             {"401", 401, false, false, true}};
    for (const auto& t : table) {
        SCOPED_TRACE(t.name);
        // Destroys the old server before the new one is built. The assignment alone would
        // construct the new one while the old one was still running.
        server.reset();
        server = std::make_unique<FakeGameServer>(dataDir.string());
        RequestManager::ResetForTests();
        SignIn("Lina");
        ASSERT_TRUE(engine->LoadScene("NewIntro"));
        Place("LogOutButton");
        if (t.never) server->NeverAnswer("/api/chain");
        else server->Reply("/api/chain", "{}", t.status);
        // Redirected only after the sign-in and just before the click, so the log-out is what
        // meets the dead port. The address is put back once the loader has gone.
        if (t.down) ConstantRequest::SetURLForTests(std::string("https://127.0.0.1:9"));
        Click("LogOutButton/LogOut");
        if (t.never) {
            ASSERT_TRUE(server->WaitForRequests(1));
            // Steps until the client gives up by itself, for at most 22 × 60 = 1320 frames. The
            // held answer is released only afterwards, so it cannot be what ends the wait.
            for (int i = 0; i < 22 * 60 && Shown("LogOutButton/Loader"); ++i) engine->StepFrames(1);
            server->ReleaseHeld();
        }
        ASSERT_TRUE(StepUntil([] { return !Shown("LogOutButton/Loader"); }));
        if (t.down) ConstantRequest::SetURLForTests(server->url(""));
        EXPECT_EQ(AccountManager::Shared().IsConnected(), !t.logsOut);
        EXPECT_EQ(Shown("LogOutButton/NoInternet"), !t.logsOut);
        if (!t.logsOut) {
            EXPECT_EQ(AccountManager::Shared().TokenAccount(), Token);
            EXPECT_EQ(SavedKidName(), "Lina");
        }
    }
}

TEST_F(LogOutAndEntryPoints, EachEntryPointOpensTheLoginSceneOnItsPanel) {
    struct Case {
        const char* button;
        const char* panel;
    };
    for (const Case& c : {Case{"LoginButtons/Choice", "PanelChoice"}, Case{"LoginButtons/Existing", "PanelMail"},
                          Case{"LoginButtons/Create", "PanelMailCreateAccount"}}) {
        SCOPED_TRACE(c.button);
        // Each row starts without a kept file, so the one checked at its end was written during
        // that row.
        AccountManager::DeleteUserDataNonLoggedIn();
        PlayInGarden("Léo");
        Place("LoginButtons");
        Click(c.button);
        ASSERT_TRUE(OnScene("SceneLogin"));
        ASSERT_NE(Login(), nullptr);
        EXPECT_NE(Login()->currentLoginType, ScriptLogin::LoginType::AlreadyLogged) << "not passed straight on";
        engine->StepSeconds(2.2f);
        EXPECT_TRUE(Shown(std::string(I) + c.panel));
        // The scene has used up the requested panel, so a later opening does not inherit it. The
        // default of -1 tells a missing key from a stored 0.
        EXPECT_EQ(vl::Prefs::GetInt(ScriptLogin::LOGIN_MODE_KEY, -1), 0);
        EXPECT_EQ(KeptKidName(), "Léo");
    }
}

TEST_F(LogOutAndEntryPoints, TheLocalLogOutNeverReplacesAKeptChildWithAnAccountWithoutOne) {
    KeepPlayedChild("Léo", 2);
    AccountManager::Shared().SaveUserData();  // a fresh account, without a child
    // Checks the premise: with a child in the account, the log-out would replace the kept file, as
    // the second half shows.
    ASSERT_EQ(AccountManager::Shared().GetCountKidsNonRemoved(), 0);
    AccountManager::Shared().LogOut();
    EXPECT_EQ(KeptKidName(), "Léo");
    // An account with a child of its own is kept in its place.
    AccountManager& account = AccountManager::Shared();
    account.SetCurrentKid(account.CreateLocalKid(std::string("Zoé")));
    account.LogOut();
    EXPECT_EQ(KeptKidName(), "Zoé");
}

TEST_F(LogOutAndEntryPoints, TheLoginInterfaceShowsOneFrameAfterStartOrOnceTheClipHasPlayed) {
    GameObject* ui = GameObject::Create("Interface");
    ui->SetActive(false);
    GameObject* a = GameObject::Create("Ender");
    a->AddComponent<EndLoginAnim>()->LoginInterface = ui;
    // The component starts in the first frame and shows the interface in the second, having no
    // clip to wait for.
    engine->StepFrames(1);
    EXPECT_FALSE(ui->activeSelf());
    engine->StepFrames(1);
    EXPECT_TRUE(ui->activeSelf());

    // Hidden again for the second case. The first component still exists, so staying hidden below
    // also shows that it acts only once.
    ui->SetActive(false);
    GameObject* b = GameObject::Create("EnderWithClip");
    auto* ender = b->AddComponent<EndLoginAnim>();
    ender->LoginInterface = ui;
    ender->animationTemplate = vl::Resources::Load<vl::Template>("Prefabs/LoginAnimation");
    ender->animationName = "login_intro";
    // Still hidden after 2.3 seconds and shown by 2.5, so the interface waits for the end of the
    // clip rather than for one frame.
    engine->StepSeconds(2.3f);
    EXPECT_FALSE(ui->activeSelf());
    engine->StepSeconds(0.2f);
    EXPECT_TRUE(ui->activeSelf());
}

TEST_F(LogOutAndEntryPoints, TheIndicatorFollowsTheAccountWithinAFrame) {
    AccountManager::Shared().SaveUserData();
    Place("ConnexionIndicator");
    engine->StepFrames(1);
    EXPECT_TRUE(Shown("ConnexionIndicator/Disconnected"));
    EXPECT_FALSE(Shown("ConnexionIndicator/Connected"));
    EXPECT_TRUE(Shown("ConnexionIndicator/KidName"));
    // The indicator already in place must notice the change by itself: it is neither placed again
    // nor told.
    SignIn();
    engine->StepFrames(1);
    EXPECT_TRUE(Shown("ConnexionIndicator/Connected"));
    EXPECT_FALSE(Shown("ConnexionIndicator/Disconnected"));
    AccountManager::Shared().LogOut();
    engine->StepFrames(1);
    EXPECT_FALSE(Shown("ConnexionIndicator/Connected"));
    EXPECT_TRUE(Shown("ConnexionIndicator/Disconnected"));
}
