// The login scene against the fake server: its panels, history and camera,
// each sign-in road of its request table, and every failure ending on the
// error panel.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "onboarding/LoginFixture.h"
#include "onboarding/ManageChooseKid.h"
#include "onboarding/SignInSteps.h"
#include "platform/anim/Animation.h"
#include "platform/core/Time.h"
#include "platform/ui/UIPopupList.h"

using vl::GameObject;
using Mode = LoginDisplayMode;

// Plays whole visits to the login scene, from the asked panel to the garden or the error panel. A
// test first sets the server's replies and any kept child or events, because the click at the end
// of SignInFromPanel starts the sign-in. What was kept decides the requests: nothing gives enter
// and fetch, a played child adds a chain and a sound fetch, and kept events add a chain of their
// own. Progress is read from ScriptLogin's currentDisplay and previousDisplay, the result from the
// save file, the sent metrics and the server's request list.
class LoginScene : public LoginTest {
protected:
    static constexpr const char* kMail = "parent@example.com";
    // Opens the existing-account (or create-account) panel and sends the typed address.
    void SignInFromPanel(bool existing = true, const std::string& password = "secret-1") {
        // 2 asks for the existing-account panel and 3 for the create-account one; the number is
        // read by the scene from the preference under LOGIN_MODE_KEY.
        OpenLogin(existing ? 2 : 3);
        // Long enough for the asked panel to be up: the camera test below finds it still hidden
        // after 1.4 s and shown after 2.1 s.
        engine->StepSeconds(2.2f);
        const std::string panel = existing ? "PanelMail" : "PanelMailCreateAccount";
        ASSERT_TRUE(Shown(I + panel));
        Type(I + panel + "/Email", kMail);
        Type(I + panel + "/Password", password);
        Click(I + panel + "/Validate");
    }
    // A new try as a new visit: a fresh server, no save file, the account read again.
    void Afresh() {
        engine->StepFrames(1);
        // The old server gives the address back when it goes: it goes first.
        server.reset();
        server = std::make_unique<FakeGameServer>(dataDir.string());
        // The file goes before the simulated restart, so that the account read next finds nothing
        // saved. The request manager is reset as well, to keep an earlier try's requests away from
        // the new server.
        AccountManager::DeleteUserData();
        AccountManager::SimulateProcessRestartForTests();
        RequestManager::ResetForTests();
    }
    // False as well when there is no login script, so a loop on it ends if the scene is left.
    bool Loading() { return Login() && Login()->currentDisplay == Mode::modeLoading; }
    // The double n belongs to the object's name in the scene; paths are matched by name, so
    // PannelError, PannelLoading and PannelForgetPassword keep it.
    std::string ErrorText() { return Text(std::string(I) + "PannelError/Message"); }
    static std::string Fr(const char* key);
};

// Asks a LocalizedLabel on a temporary object for the text, so a check compares against the same
// source the panels use. DestroyImmediate keeps the probe out of the scene for the frames that
// follow.
std::string LoginScene::Fr(const char* key) {
    vl::GameObject* probe = GameObject::Create("Probe");
    auto* l = probe->AddComponent<vl::UILabel>();
    l->text = key;
    auto* loc = probe->AddComponent<LocalizedLabel>();
    loc->key = key;
    std::string text = loc->UpdateLocalization();
    vl::Object::DestroyImmediate(probe);
    return text;
}

TEST_F(LoginScene, WithASaveFileItPassesStraightOnWithoutAPanelOrAMetric) {
    SignIn();
    OpenLogin(2);
    EXPECT_EQ(Login()->currentLoginType, ScriptLogin::LoginType::AlreadyLogged);
    // No instance means the intro animation was never set up, not merely that it had ended.
    EXPECT_EQ(Login()->animationInstance(), nullptr);
    ASSERT_TRUE(OnScene("SceneMenu"));
    EXPECT_TRUE(TovrinAnalytics::SentMetricsForTests().empty());
    EXPECT_TRUE(server->requests().empty());
    EXPECT_EQ(vl::Prefs::GetInt(ScriptLogin::LOGIN_MODE_KEY), 2) << "left for a later visit";
}

TEST_F(LoginScene, AnAskedPanelFollowsTheCameraMoveAndBackLeadsToTheStartPanel) {
    OpenLogin(static_cast<int>(Mode::modeMailExistingAccount));
    ScriptLogin* login = Login();
    ASSERT_NE(login->animationInstance(), nullptr);
    auto* anim = login->animationInstance()->GetComponent<vl::Animation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_GE(anim->GetState("login_intro")->normalizedTime(), 0.9f) << "jumped ahead";
    EXPECT_FLOAT_EQ(login->displayDelay, 1.f);
    GameObject* camera = GameObject::Find("Camera linotte");
    // Taken before any frame is stepped; the later camera checks are measured from this position.
    const float x0 = camera->transform()->position().x;

    // The steps add up: at 0.9 s the 1 s displayDelay still holds the camera, at 1.4 s it moves
    // without a panel, and at 2.1 s, past the delay plus the panel's own 1 s wait, the panel is
    // there.
    engine->StepSeconds(0.9f);
    EXPECT_FLOAT_EQ(camera->transform()->position().x, x0);
    EXPECT_FALSE(Shown(std::string(I) + "PanelStart"));
    engine->StepSeconds(0.5f);
    EXPECT_GT(camera->transform()->position().x, x0);
    EXPECT_FALSE(Shown(std::string(I) + "PanelMail")) << "the panel waits 1 s after the move starts";
    engine->StepSeconds(0.7f);
    EXPECT_TRUE(Shown(std::string(I) + "PanelMail"));
    EXPECT_TRUE(Shown(std::string(I) + "PanelBack"));
    EXPECT_EQ(login->currentDisplay, Mode::modeMailExistingAccount);
    // The asked mode is used up by the visit. The default of -1 tells a stored 0 from a missing
    // key.
    EXPECT_EQ(vl::Prefs::GetInt(ScriptLogin::LOGIN_MODE_KEY, -1), 0);
    // 3.6 s in all, by which time the camera rests 0.6 to the side of where it began.
    engine->StepSeconds(1.5f);
    EXPECT_NEAR(camera->transform()->position().x, x0 + 0.6f, 1e-3f);

    Click(std::string(I) + "PanelBack/Button");
    EXPECT_FALSE(Shown(std::string(I) + "PanelMail"));
    engine->StepSeconds(1.1f);
    EXPECT_TRUE(Shown(std::string(I) + "PanelStart"));
    EXPECT_TRUE(Shown(std::string(I) + "TextTitle"));
    engine->StepSeconds(2.f);
    EXPECT_NEAR(camera->transform()->position().x, x0, 1e-3f);
    // Going back takes the start panel out of the history again, so nothing is left to return to.
    EXPECT_TRUE(login->previousDisplay.empty());
}

TEST_F(LoginScene, TheStartPanelShowsAfterTheAnimationWithoutAnAskedPanel) {
    OpenLogin();
    EXPECT_FLOAT_EQ(Login()->displayDelay, 2.4f);
    // 2.3 s and then 2.5 s fall on either side of the 2.4 s delay, so a panel that is early or
    // late fails.
    engine->StepSeconds(2.3f);
    EXPECT_FALSE(Shown(std::string(I) + "PanelStart"));
    engine->StepSeconds(0.2f);
    EXPECT_TRUE(Shown(std::string(I) + "PanelStart"));
    for (const char* other : {"PanelChoice", "PanelMail", "PannelError", "PannelLoading", "PanelBack", "PanelChooseKid"})
        EXPECT_FALSE(Shown(std::string(I) + other)) << other;
}

TEST_F(LoginScene, WithoutAPlayedChildTheAccountGetsADefaultChildAndTheMetricOfAnExistingAccount) {
    SignInFromPanel();
    ASSERT_TRUE(OnScene("SceneMenu"));
    // With no child and no events kept there is nothing to upload, hence no chain.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/api/enter", "/api/fetch"}));
    auto enter = server->requestsTo("/api/enter").at(0).Json();
    EXPECT_EQ(enter["user"]["email"], kMail);
    EXPECT_FALSE(Logged("secret-1")) << "no password in the log";
    EXPECT_TRUE(AccountManager::Shared().IsConnected());
    EXPECT_EQ(SavedKidName(), AccountManager::Shared().DEFAULT_KID_NAME);
    ASSERT_EQ(TovrinAnalytics::SentMetricsForTests().size(), 1u);
    // 7 goes with the existing-account form; the next test signs in through the create-account
    // form and gets 6.
    EXPECT_EQ(TovrinAnalytics::SentMetricsForTests()[0].index, 7);
    EXPECT_EQ(TovrinAnalytics::SentMetricsForTests()[0].value, AccountManager::Shared().User()->launchCount);
}

TEST_F(LoginScene, APlayedChildJoinsAnAccountWithoutChildrenAndOnlySoundlessWordsAreFetched) {
    // The two words differ on purpose: "chat" has a sound and "zzbidule" has none, which is what
    // the sound query is checked for below.
    KeepPlayedChild("Lina", 2);
    SignInFromPanel(false);
    ASSERT_TRUE(OnScene("SceneMenu"));
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/api/enter", "/api/fetch", "/api/chain", "/api/recordedSound"}));
    auto batch = server->requestsTo("/api/chain").at(0).Json()["requests"];
    // At least two entries, so that the POST at the front and the GET at the back are not the same
    // request.
    ASSERT_GE(batch.size(), 2u);
    EXPECT_EQ(batch[0]["method"], "POST");
    EXPECT_EQ(batch[0]["resource"], "/kids");
    EXPECT_NE(batch[0].dump().find("Lina"), std::string::npos) << batch[0].dump();
    EXPECT_EQ(batch.back()["method"], "GET") << "the fetch ends the batch";
    const std::string query = server->requestsTo("/api/recordedSound").at(0).query;
    EXPECT_NE(query.find("names=zzbidule"), std::string::npos) << query;
    EXPECT_EQ(query.find("chat"), std::string::npos) << "a word with a sound is not fetched: " << query;
    EXPECT_EQ(SavedKidName(), "Lina");
    EXPECT_EQ(SavedKidWords("Lina"), 2u);
    EXPECT_FALSE(SignInSteps::PlayedChildWaiting());
    ASSERT_EQ(TovrinAnalytics::SentMetricsForTests().size(), 1u);
    EXPECT_EQ(TovrinAnalytics::SentMetricsForTests()[0].index, 6);
    EXPECT_EQ(TovrinAnalytics::SentMetricsForTests()[0].value, AccountManager::Shared().User()->launchCount);
}

TEST_F(LoginScene, AnAccountWithChildrenAsksWhichOneGetsThePlayedProgress) {
    KeepPlayedChild("Lina", 2);
    // One of the account's children bears the played child's name, so picking Noé shows that the
    // choice decides where the progress goes and not a matching name.
    server->Reply("/api/fetch", FakeGameServer::Bodies::Fetch(kMail, R"([{"id":"k-1","firstName":"Lina"},{"id":"k-2","firstName":"Noé"}])"));
    SignInFromPanel();
    ASSERT_TRUE(StepUntil([&] { return Login()->currentDisplay == Mode::modeChooseKid; }));
    // ManageChooseKid hides and shows the list again in its first two frames; three frames let
    // that finish before the list is read.
    engine->StepFrames(3);
    const std::string panel = std::string(I) + "PanelChooseKid";
    EXPECT_TRUE(Shown(panel));
    auto* list = At(panel + "/ChooseKid")->GetComponent<vl::UIPopupList>();
    // The placeholder plus the two children from the fetch reply.
    ASSERT_EQ(list->items.size(), 3u);
    EXPECT_EQ(list->items[0], Fr("login.choose.child")) << "the placeholder in the parent's language";
    EXPECT_EQ(list->items[1], "Lina");
    EXPECT_EQ(list->items[2], "Noé");
    EXPECT_EQ(list->value(), list->items[0]);
    EXPECT_FALSE(Shown(panel + "/Validate")) << "hidden until a child is picked";
    list->SetValue("Noé");
    EXPECT_TRUE(Shown(panel + "/Validate"));
    list->SetValue(list->items[0]);
    EXPECT_FALSE(Shown(panel + "/Validate"));
    list->SetValue("Noé");
    Click(panel + "/Validate");
    ASSERT_TRUE(OnScene("SceneMenu"));
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/api/enter", "/api/fetch", "/api/chain", "/api/recordedSound"}));
    auto batch = server->requestsTo("/api/chain").at(0).Json()["requests"];
    bool putNoe = false;
    // Looks through the batch because the position of the update is not part of the rule. Noé
    // already exists as k-2, so the progress must travel as a PUT on that child and not as a POST
    // of a new one.
    for (const auto& r : batch)
        if (r["method"] == "PUT" && r["resource"] == "/kids/k-2") putNoe = r["body"].dump().find("zzbidule") != std::string::npos;
    EXPECT_TRUE(putNoe) << batch.dump();
    EXPECT_EQ(SavedKidName(), "Noé");
    EXPECT_EQ(SavedKidWords("Noé"), 2u);
    // Lina of the account has no words of her own, so anything above 0 would be progress given to
    // the wrong child.
    EXPECT_EQ(SavedKidWords("Lina"), 0u);
}

TEST_F(LoginScene, EventsKeptBeforeSignInTravelInTheirOwnBatchAndTheFileGoes) {
    KeepPlayedEvent();
    SignInFromPanel();
    ASSERT_TRUE(OnScene("SceneMenu"));
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/api/enter", "/api/fetch", "/api/chain"}));
    auto batch = server->requestsTo("/api/chain").at(0).Json()["requests"];
    // The event alone: unlike the batch of a played child, this one does not end with a fetch.
    ASSERT_EQ(batch.size(), 1u);
    // The event was kept before there was a token, so the token of this sign-in has to be put in
    // when it is sent.
    EXPECT_EQ(batch[0]["body"]["token"], "fake-token");
    EXPECT_FALSE(FileManager::FileExists(ConstantPath::PATH_REQUESTS_NOT_LOGGED_IN()));
}

TEST_F(LoginScene, AnUnreadableOrEmptyKeptEventsFileIsSetAsideAndTheSignInStillEnds) {
    // The first content does not parse; the second is well-formed XML but holds no request. Both
    // must take the same way out.
    for (const char* content : {"\xff\xfe<not xml", "<TaskList><TaskList/></TaskList>"}) {
        SCOPED_TRACE(content);
        Afresh();
        FileManager::WriteFileAtomic(ConstantPath::PATH_REQUESTS_NOT_LOGGED_IN(), content);
        // Clears what the previous round set aside, or the check for that file would pass in the
        // second round on the first one's leftover. Removing a file that is not there is no error.
        std::filesystem::remove(ConstantPath::PATH_REQUESTS_NOT_LOGGED_IN() + SignInSteps::BAD_SUFFIX);
        SignInFromPanel();
        ASSERT_TRUE(OnScene("SceneMenu"));
        EXPECT_TRUE(AccountManager::Shared().IsConnected());
        EXPECT_FALSE(FileManager::FileExists(ConstantPath::PATH_REQUESTS_NOT_LOGGED_IN()));
        EXPECT_TRUE(FileManager::FileExists(ConstantPath::PATH_REQUESTS_NOT_LOGGED_IN() + SignInSteps::BAD_SUFFIX));
        EXPECT_EQ(server->requestsTo("/api/chain").size(), 0u);
    }
}

TEST_F(LoginScene, EveryFailedReplyEndsOnTheErrorPanelAndOkGoesBackToTheForm) {
    struct Trouble {
        const char* name;
        int status;
        const char* body;
        bool never;
    };
    const Trouble table[] = {{"401", 401, "{}", false},
                             {"500", 500, "{}", false},
                             {"not JSON", 200, FakeGameServer::Bodies::NotJson, false},
                             {"no token", 200, FakeGameServer::Bodies::NoToken, false},
                             {"time-out", 200, "{}", true}};
    for (const auto& t : table) {
        SCOPED_TRACE(t.name);
        // Each row starts without an account, so a failure cannot lean on what an earlier row left
        // behind.
        Afresh();
        if (t.never) server->NeverAnswer("/api/enter");
        else server->Reply("/api/enter", t.body, t.status);
        SignInFromPanel();
        if (t.never) {
            ASSERT_TRUE(server->WaitForRequests(1));
            // Leaves as soon as the loading panel gives way, with 22 * 60 = 1320 frames as the
            // limit.
            for (int i = 0; i < 22 * 60 && Loading(); ++i) engine->StepFrames(1);
            // The client gave up; the held request may go (a live transfer would slow every later wait).
            server->ReleaseHeld();
        }
        ASSERT_TRUE(StepUntil([&] { return Login()->currentDisplay == Mode::modeError; }));
        EXPECT_TRUE(Shown(std::string(I) + "PannelError"));
        EXPECT_FALSE(Shown(std::string(I) + "PannelLoading"));
        EXPECT_EQ(ErrorText(), Fr("login.errorDefault"));
        EXPECT_FALSE(AccountManager::Shared().IsConnected());
        Click(std::string(I) + "PannelError/OK");
        EXPECT_EQ(Login()->currentDisplay, Mode::modeMailExistingAccount);
        EXPECT_TRUE(Shown(std::string(I) + "PanelMail"));
        // A failed enter stops the road there: without a token the account's content must not be
        // asked for.
        EXPECT_EQ(server->requestsTo("/api/fetch").size(), 0u);
    }
}

TEST_F(LoginScene, AFailedCreationSaysTheAccountExistsAndOkOpensTheExistingAccountPanelWithTheAddress) {
    // The same 401 as in the table above, but sent from the creation form, which changes both the
    // message and the panel that OK leads to.
    server->Reply("/api/enter", "{}", 401);
    SignInFromPanel(false);
    ASSERT_TRUE(StepUntil([&] { return Login()->currentDisplay == Mode::modeError; }));
    EXPECT_EQ(ErrorText(), Fr("login.errorAccountAlreadyExist"));
    EXPECT_TRUE(Logged("ScriptConnectWithEmail => Enter : 401 Unauthorized"));
    Click(std::string(I) + "PannelError/OK");
    EXPECT_EQ(Login()->currentDisplay, Mode::modeMailExistingAccount);
    // The address is read from the field after two frames, once the newly opened panel has had
    // time to fill it.
    engine->StepFrames(2);
    EXPECT_EQ(At(std::string(I) + "PanelMail/Email")->GetComponent<vl::UIInput>()->value(), kMail);
}

TEST_F(LoginScene, FailedChecksSendNothingAndShowTheirKey) {
    OpenLogin(2);
    engine->StepSeconds(2.2f);
    struct Case {
        const char* mail;
        const char* password;
        const char* key;
    };
    // Each case breaks one rule: an address without a dot after the @ beside a good password, then
    // a good address beside five characters. The key shown therefore tells which check refused.
    for (const Case& c : {Case{"parent@example", "secret-1", "login.errorEmail"},
                          Case{kMail, "12345", "login.shortPassword"}}) {
        Type(std::string(I) + "PanelMail/Email", c.mail);
        Type(std::string(I) + "PanelMail/Password", c.password);
        Click(std::string(I) + "PanelMail/Validate");
        EXPECT_EQ(Login()->currentDisplay, Mode::modeError);
        EXPECT_EQ(ErrorText(), Fr(c.key));
        Click(std::string(I) + "PannelError/OK");
        EXPECT_EQ(Login()->currentDisplay, Mode::modeMailExistingAccount);
    }
    engine->StepFrames(2);
    EXPECT_TRUE(server->requests().empty());
}

TEST_F(LoginScene, AForgottenPasswordLeadsBackToTheExistingAccountPanelWithoutHistory) {
    OpenLogin(2);
    engine->StepSeconds(2.2f);
    Type(std::string(I) + "PanelMail/Email", kMail);
    Click(std::string(I) + "PanelMail/Forgot");
    EXPECT_EQ(Login()->currentDisplay, Mode::modeForgetPassword);
    EXPECT_EQ(At(std::string(I) + "PannelForgetPassword/Email")->GetComponent<vl::UIInput>()->value(), kMail);
    // A copy taken on the forgotten-password panel. Comparing it after the send shows that the
    // return neither adds that panel to the history nor removes a step from it.
    const auto history = Login()->previousDisplay;
    Click(std::string(I) + "PannelForgetPassword/Send");
    ASSERT_TRUE(StepUntil([&] { return Login()->currentDisplay == Mode::modeMailExistingAccount; }));
    EXPECT_EQ(Login()->previousDisplay, history);
    ASSERT_EQ(server->requestsTo("/api/forgot_password").size(), 1u);
    EXPECT_FALSE(Logged(kMail)) << "the address stays out of the log";
}

TEST_F(LoginScene, ResumedWhileLoadingItShowsTheChoicePanelAndALateSuccessGoesOn) {
    server->NeverAnswer("/api/enter");
    SignInFromPanel();
    ASSERT_TRUE(Loading());
    // The pause must fall while the request is held; without this wait it could come before the
    // request had reached the server.
    ASSERT_TRUE(server->WaitForRequests(1));
    engine->SetPaused(true);
    engine->SetPaused(false);
    engine->StepFrames(1);
    EXPECT_EQ(Login()->currentDisplay, Mode::modeChoice);
    EXPECT_TRUE(Shown(std::string(I) + "PanelChoice"));
    // The reply is set before the release, so the held request is answered with a token. The
    // sign-in then goes on to the garden although the choice panel is showing.
    server->Reply("/api/enter", FakeGameServer::Bodies::Token());
    server->ReleaseHeld();
    ASSERT_TRUE(OnScene("SceneMenu"));
    EXPECT_TRUE(AccountManager::Shared().IsConnected());
}

TEST_F(LoginScene, PlayingNowStartsAFreshAccountWithThePlayedChildWhoseNameIsAskedFirst) {
    KeepPlayedChild("Lina", 2);
    OpenLogin();
    // Just past the 2.4 s after which the start panel appears when no panel was asked for.
    engine->StepSeconds(2.5f);
    Click(std::string(I) + "PanelStart/PlayNow");
    ASSERT_TRUE(OnScene("SceneRecordChildFirst"));
    engine->StepFrames(2);
    // The kept name is already in the field, so Continue without typing keeps Lina and her two
    // words.
    EXPECT_EQ(At("UI/RecordChildFirst/Card/Field")->GetComponent<vl::UIInput>()->value(), "Lina");
    Click("UI/RecordChildFirst/Card/Continue");
    ASSERT_TRUE(OnScene("SceneMenu"));
    EXPECT_FALSE(AccountManager::Shared().IsConnected());
    EXPECT_EQ(SavedKidName(), "Lina");
    EXPECT_EQ(SavedKidWords("Lina"), 2u);
    EXPECT_TRUE(TovrinAnalytics::SentMetricsForTests().empty());
    EXPECT_TRUE(server->requests().empty());
}

TEST_F(LoginScene, TheChildChoiceShowsValidateOnlyForARealChildAndRefreshesTheListTwice) {
    GameObject* list = GameObject::Create("List");
    auto* popup = list->AddComponent<vl::UIPopupList>();
    popup->items = {ManageChooseKid::PLACEHOLDER, "Lina", "Noé"};
    GameObject* validate = GameObject::Create("Validate");
    GameObject* holder = GameObject::Create("Choice");
    auto* manage = holder->AddComponent<ManageChooseKid>();
    // Both fields are set before the first frame is stepped, because the component already hides
    // the button and refreshes the list in that frame.
    manage->validateButton = validate;
    manage->ItemsList = popup;
    engine->StepFrames(1);
    EXPECT_FALSE(validate->activeSelf());
    EXPECT_EQ(manage->tries, 1) << "hidden and shown again in its first frame";
    engine->StepFrames(3);
    EXPECT_EQ(manage->tries, 2) << "and in the second, never after";
    EXPECT_TRUE(list->activeSelf());

    manage->OnPopupSelection("Noé");
    EXPECT_TRUE(validate->activeSelf());
    // The selection stays Noé throughout: OnClick hides the button because the list is open, and
    // the same call after Close shows it again.
    popup->Open();
    manage->OnClick();
    EXPECT_FALSE(validate->activeSelf()) << "hidden while the list is open";
    popup->Close();
    manage->OnClick();
    EXPECT_TRUE(validate->activeSelf());
    manage->OnPopupSelection(ManageChooseKid::PLACEHOLDER);
    EXPECT_FALSE(validate->activeSelf());
    // The list is closed now, so it is the remembered placeholder alone that keeps the button
    // hidden.
    manage->OnClick();
    EXPECT_FALSE(validate->activeSelf()) << "the placeholder never shows it";
}
