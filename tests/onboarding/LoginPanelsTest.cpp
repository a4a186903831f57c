// The in-game sign-in panels: the garden's (UILogin) and the intro's twin,
// against the fake server. The child being played must survive every failed
// try and end in the account after the right one.
#include <gtest/gtest.h>

#include "onboarding/LoginFixture.h"
#include "onboarding/LoginPanels.h"
#include "onboarding/SignInSteps.h"
#include "platform/anim/Tween.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "world/ScriptPan.h"

using vl::GameObject;

// Types into the sign-in form, clicks its buttons, and compares what the panels show with the
// account in memory, the saved child and the requests the fake server received. The garden tests
// go through PlayInGarden, Open and Try in that order, with the server's reply chosen before Try
// because the click starts the sign-in. After a failed try, CloseError brings the garden back with
// a closed panel, ready for another Open. The intro test spells out its own steps, since these
// helpers are tied to the paths under UILogin.
class LoginPanels : public LoginTest {
protected:
    static constexpr const char* kMail = "parent@example.com";
    static constexpr const char* P = "UILogin/Panel";

    // A signed-out account playing `name`, in the garden.
    void PlayInGarden(const std::string& name = "Léo") {
        // The 2 comes back as SavedKidWords == 2u in the first test, after the refused try and
        // after the accepted one, so lost words show as well as a lost name.
        KeepPlayedChild(name, 2);
        ASSERT_TRUE(AccountManager::Shared().UseNonLoggedInAccount());
        ASSERT_EQ(SavedKidName(), name);
        ASSERT_TRUE(engine->LoadScene("SceneMenu"));
        engine->StepFrames(2);
    }
    void Open() {
        // Looks the panel up by path at each call, because a reload leaves a new panel object and
        // a kept pointer would be stale.
        At(P)->SetActive(true);
        engine->StepFrames(1);
    }
    // Does not wait for an outcome. A refusal made on the device can be checked right after it; a
    // server's answer needs StepUntil.
    void Try(const std::string& password) {
        Type(std::string(P) + "/Email", kMail);
        Type(std::string(P) + "/Password", password);
        Click(std::string(P) + "/Validate");
    }
    bool ErrorShown() { return Shown("UILogin/AccountError"); }
    std::string ErrorText() { return Text("UILogin/AccountError/Message"); }
    // The error panel's OK, and the garden it reloads.
    void CloseError() {
        Click("UILogin/AccountError/OK");
        // The garden is loaded again: a new panel, closed, and no error shown.
        ASSERT_TRUE(StepUntil([&] { return At("UILogin/Panel") && !At("UILogin/Panel")->activeInHierarchy() &&
                                           vl::SceneLoader::ActiveSceneName() == "SceneMenu" && !ErrorShownQuiet(); },
                              900));
    }
    // Meant for polling while scenes change: a missing error panel counts as not shown instead of
    // being dereferenced.
    static bool ErrorShownQuiet() {
        GameObject* g = At("UILogin/AccountError");
        return g && g->activeInHierarchy();
    }
    // Resolves the key through a LocalizedLabel on a throw-away object, so expectations follow the
    // game's own texts and no translation is copied into the tests. The string is held by value
    // before the probe is destroyed.
    static std::string Fr(const char* key) {
        GameObject* probe = GameObject::Create("Probe");
        probe->AddComponent<vl::UILabel>()->text = key;
        auto* loc = probe->AddComponent<LocalizedLabel>();
        loc->key = key;
        std::string text = loc->UpdateLocalization();
        vl::Object::DestroyImmediate(probe);
        return text;
    }
};

TEST_F(LoginPanels, AShortThenAWrongThenTheRightPasswordEndWithThePlayedProgressInTheAccount) {
    PlayInGarden("Léo");
    Open();
    Try("12345");
    // Checked without stepping to a reply: the five characters of "12345" are refused on the
    // device, which is also why the waiting panel stays hidden.
    EXPECT_TRUE(ErrorShown());
    EXPECT_EQ(ErrorText(), Fr("login.shortPassword"));
    EXPECT_FALSE(Shown(std::string(P) + "/WaitingPanel"));
    EXPECT_EQ(SavedKidName(), "Léo") << "nothing was sent, nothing logged out";
    CloseError();
    EXPECT_EQ(AccountManager::Shared().CurrentKid()->firstname, "Léo");

    server->Reply("/api/enter", "{}", 401);
    Open();
    Try("wrong-one");
    EXPECT_TRUE(Shown(std::string(P) + "/WaitingPanel"));
    EXPECT_GT(vl::Tween::Count(At(std::string(P) + "/WaitingPanel/Spinner")), 0);
    ASSERT_TRUE(StepUntil([&] { return ErrorShownQuiet(); }));
    EXPECT_EQ(ErrorText(), Fr("login.errorPassword"));
    EXPECT_FALSE(Shown(std::string(P) + "/WaitingPanel"));
    EXPECT_EQ(SavedKidName(), "Léo") << "the played account is back";
    EXPECT_EQ(SavedKidWords("Léo"), 2u);
    // The child must be back in the account and no longer waiting to be handed over, or the next
    // try would start from a half-finished sign-in.
    EXPECT_FALSE(SignInSteps::PlayedChildWaiting());
    CloseError();
    EXPECT_EQ(AccountManager::Shared().CurrentKid()->firstname, "Léo");
    // Drops the account held in memory, so the name read next has to come from the save file.
    AccountManager::SimulateProcessRestartForTests();
    EXPECT_EQ(AccountManager::Shared().CurrentKid()->firstname, "Léo") << "and after a restart";

    server->Reply("/api/enter", FakeGameServer::Bodies::Token());
    Open();
    Try("right-one");
    ASSERT_TRUE(StepUntil([&] { return server->requestsTo("/api/chain").size() == 1; }));
    // The batch reaching the server says nothing about the client having read the reply, so this
    // second wait holds until the account is connected and no batch is outstanding.
    ASSERT_TRUE(StepUntil([] { return AccountManager::Shared().IsConnected() && !RequestManager::Shared().ChainOutstanding(); }));
    engine->StepFrames(5);
    EXPECT_TRUE(AccountManager::Shared().IsConnected());
    EXPECT_EQ(SavedKidName(), "Léo");
    EXPECT_EQ(SavedKidWords("Léo"), 2u);
    auto batch = server->requestsTo("/api/chain").at(0).Json()["requests"];
    // The saved name alone could be a local copy; finding it in the batch shows that the child was
    // sent to the account.
    EXPECT_NE(batch.dump().find("Léo"), std::string::npos) << batch.dump();
    EXPECT_FALSE(Logged("wrong-one"));
    EXPECT_FALSE(Logged("right-one"));
    EXPECT_TRUE(Logged("Reloading"));
}

TEST_F(LoginPanels, BothKeptFilesGiveEnterFetchBothBatchesAndTheGarden) {
    PlayInGarden("Léo");
    KeepPlayedEvent();
    Open();
    Try("right-one");
    ASSERT_TRUE(StepUntil([&] { return Logged("Reloading"); }, 400));
    // The order matters: the token comes first, then the account's content, then the played
    // child's batch, then the kept events in a batch of their own.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/api/enter", "/api/fetch", "/api/chain", "/api/chain"}));
    auto first = server->requestsTo("/api/chain").at(0).Json()["requests"];
    auto second = server->requestsTo("/api/chain").at(1).Json()["requests"];
    EXPECT_EQ(first.back()["method"], "GET") << "ChainAndFetch ends with the fetch";
    EXPECT_NE(second.dump().find("endLevel"), std::string::npos) << "ChainAndNonLogged carries the kept event";
    // Once sent, the file has to go, or the same events would still be there for the next sign-in.
    EXPECT_FALSE(FileManager::FileExists(ConstantPath::PATH_REQUESTS_NOT_LOGGED_IN()));
}

TEST_F(LoginPanels, EveryFailedReplySaysWrongPasswordAndHidesTheWaitingPanel) {
    struct Trouble {
        const char* name;
        int status;
        const char* body;
        // When set, the request is held without an answer, and the status and body of that row are
        // not used.
        bool never;
    };
    // Two rows answer 200: a good status is not enough, the body must also parse and carry a
    // token.
    const Trouble table[] = {{"401", 401, "{}", false},
                             {"500", 500, "{}", false},
                             {"not JSON", 200, FakeGameServer::Bodies::NotJson, false},
                             {"no token", 200, FakeGameServer::Bodies::NoToken, false},
                             {"time-out", 200, "{}", true}};
    // Set up once, outside the loop, so the same child has to come through all five failures in a
    // row.
    PlayInGarden("Léo");
    for (const auto& t : table) {
        SCOPED_TRACE(t.name);
        // The old server goes before the new one is built; a plain assignment would construct the
        // new one while the old still held its address.
        server.reset();
        server = std::make_unique<FakeGameServer>(dataDir.string());
        if (t.never) server->NeverAnswer("/api/enter");
        else server->Reply("/api/enter", t.body, t.status);
        Open();
        Try("secret-1");
        if (t.never) {
            ASSERT_TRUE(server->WaitForRequests(1));
            // At most 22 * 60 = 1320 frames, which is 22 s at sixty frames a second; the loop
            // stops as soon as the error shows.
            for (int i = 0; i < 22 * 60 && !ErrorShownQuiet(); ++i) engine->StepFrames(1);
            // The client gave up; the held request may go (a live transfer would slow every later wait).
            server->ReleaseHeld();
        }
        ASSERT_TRUE(StepUntil([&] { return ErrorShownQuiet(); }));
        // One text serves the whole table here, while the login scene shows login.errorDefault for
        // the same troubles.
        EXPECT_EQ(ErrorText(), Fr("login.errorPassword"));
        EXPECT_FALSE(Shown(std::string(P) + "/WaitingPanel"));
        EXPECT_FALSE(AccountManager::Shared().IsConnected());
        CloseError();
        EXPECT_EQ(SavedKidName(), "Léo");
    }
}

TEST_F(LoginPanels, OpenPanelBlocksTheGardenShowsThePasswordOnceAndHasNoAppleButtonHere) {
    PlayInGarden();
    // Kept across the whole test, which works because opening and skipping the panel do not reload
    // the garden.
    auto* pan = GameObject::Find("Camera")->GetComponent<ScriptPan>();
    Open();
    EXPECT_FALSE(pan->enabled());
    EXPECT_TRUE(Shown("UILogin/GameBlocker"));
    EXPECT_FALSE(Shown(std::string(P) + "/Apple"));
    auto* password = At(std::string(P) + "/Password")->GetComponent<vl::UIInput>();
    password->SetValue("secret-1");
    ASSERT_EQ(password->inputType, vl::UIInputType::Password);
    Click(std::string(P) + "/Show");
    EXPECT_EQ(password->inputType, vl::UIInputType::Standard);
    Click(std::string(P) + "/Show");
    EXPECT_EQ(password->inputType, vl::UIInputType::Password) << "the second press hides it again";
    // The input still holds the password, so the masking is judged on the label's text, after a
    // frame in which it can follow the change of type.
    engine->StepFrames(1);
    EXPECT_EQ(Text(std::string(P) + "/Password/Text").find("secret"), std::string::npos);
    Click(std::string(P) + "/Skip");
    EXPECT_FALSE(Shown(P));
    EXPECT_TRUE(pan->enabled());
    EXPECT_FALSE(Shown("UILogin/GameBlocker"));
}

TEST_F(LoginPanels, WithoutANetworkTheNoInternetCardShowsAndNothingChanges) {
    PlayInGarden("Léo");
    Open();
    // Set after Open, so the garden and the panel come up as usual and just the try meets the
    // missing network.
    vl::DeviceInfo::SetReachabilityOverride(vl::NetworkReachability::NotReachable);
    Try("secret-1");
    EXPECT_TRUE(Shown("UILogin/NoInternet"));
    EXPECT_FALSE(Shown(P));
    EXPECT_TRUE(ErrorShown());
    EXPECT_EQ(ErrorText(), Fr("error.internetRequiredMessage"));
    EXPECT_EQ(SavedKidName(), "Léo");
    Click("UILogin/NoInternet/Close");
    EXPECT_FALSE(Shown("UILogin/NoInternet"));
    // Gives a request started late two frames to appear before the list is checked for being
    // empty.
    engine->StepFrames(2);
    EXPECT_TRUE(server->requests().empty());
}

TEST_F(LoginPanels, TheIntroTwinGoesBackToTheIntroWhenTheAccountHasNoChildYet) {
    // A first start: an account without a child, on the intro.
    ASSERT_TRUE(engine->LoadScene("NewIntro"));
    AccountManager::Shared().SaveUserData();
    GameObject* panels = vl::Object::Instantiate(*vl::Resources::Load<vl::Template>("Prefabs/UILoginNewIntro"));
    // The lookups below start from this name, so the copy must carry it whatever name
    // instantiating gave it.
    panels->SetName("UILoginNewIntro");
    At("UILoginNewIntro/Panel")->SetActive(true);
    engine->StepFrames(1);
    EXPECT_FALSE(Shown("UILoginNewIntro/Panel/Apple"));
    server->Reply("/api/enter", "{}", 500);
    Type("UILoginNewIntro/Panel/Email", kMail);
    Type("UILoginNewIntro/Panel/Password", "secret-1");
    Click("UILoginNewIntro/Panel/Validate");
    ASSERT_TRUE(StepUntil([] {
        GameObject* g = At("UILoginNewIntro/AccountError");
        return g && g->activeInHierarchy();
    }));
    // A failed try must not slip a default child into the account: having none is what sends OK
    // back to the intro.
    EXPECT_EQ(AccountManager::Shared().GetCountKidsNonRemoved(), 0);
    Click("UILoginNewIntro/AccountError/OK");
    // The scene was NewIntro all along, so its name proves nothing. The panels were added by hand
    // and a reload does not bring them back, so their absence shows that it took place.
    ASSERT_TRUE(StepUntil([] { return vl::SceneLoader::ActiveSceneName() == "NewIntro" && !At("UILoginNewIntro"); }, 900));
}

TEST_F(LoginPanels, TheWaitingPanelTakesTheTouchesMeantForTheForm) {
    PlayInGarden();
    Open();
    // Sends a touch at a screen position through the input player, so whatever lies on top
    // receives it. The first tap, refused for its empty address, proves that the position hits the
    // button; without it, a second tap doing nothing would prove little.
    auto tapValidate = [&] {
        vl::InputScript script;
        std::string error;
        ASSERT_TRUE(script.Parse("units fractions\ntap 50% 75.6%\n", &error)) << error;
        engine->GetSystem<vl::InputScriptPlayer>()->Play(script);
        engine->StepFrames(4);
    };
    // Where a finger on the sign-in button lands: an empty form is refused.
    tapValidate();
    ASSERT_TRUE(ErrorShownQuiet());
    EXPECT_EQ(ErrorText(), Fr("login.errorEmail"));
    At("UILogin/AccountError")->SetActive(false);
    ASSERT_TRUE(StepUntil([&] { return At(P) && !At(P)->activeInHierarchy() && !ErrorShownQuiet(); }, 900));

    server->NeverAnswer("/api/enter");
    Open();
    Try("secret-1");
    // The request must be held at the server before the second tap, so that the tap falls while
    // the waiting panel is up.
    ASSERT_TRUE(server->WaitForRequests(1));
    tapValidate();
    size_t enters = 0;
    // Each matching line adds 1. The tap on the empty form adds none and Try adds one, so a total
    // of 2 would mean the second tap had got through to the button.
    for (const auto& line : vl::Log::History()) enters += line.text.find("=> ENTER Param") != std::string::npos;
    EXPECT_EQ(enters, 1u) << "one sign-in at a time";
    EXPECT_FALSE(ErrorShownQuiet());
    server->ReleaseHeld();
}
