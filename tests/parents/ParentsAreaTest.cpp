// The parents' area: the garden's parents' button and its gate, the tabs,
// the switches, the link addresses and the legal text, and the kept
// play-through from the garden.
#include <gtest/gtest.h>

#include "exercises/PlayThroughTools.h"
#include "interaction/ScriptButtonScene.h"
#include "onboarding/KidListManager.h"
#include "onboarding/LoginEntryPoints.h"
#include "parents/DashboardButton.h"
#include "parents/FeedBackManager.h"
#include "parents/MenuEquation.h"
#include "parents/ParentsArea.h"
#include "parents/PrivacyPolicyAndTermsOfUseLink.h"
#include "platform/audio/AudioListener.h"
#include "platform/device/Application.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Prefs.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIToggle.h"
#include "services/AppSettings.h"
#include "services/LocalizationManager.h"
#include "world/GardenFixture.h"

using namespace vl;

namespace {
// Network state, opened addresses and volume are process-wide, so they are put back after each
// test. Without that, the test that mutes the game or the one that goes offline would affect those
// after it.
class ParentsArea : public GardenTest {
protected:
    void TearDown() override {
        DeviceInfo::ResetReachabilityOverride();
        Application::ClearHeadlessOpenedUrls();
        AudioListener::SetVolume(1);
        GardenTest::TearDown();
    }
    // Signing out passes no address and no token, rather than empty ones. The signed-in token
    // holds a space and an ampersand, characters that a web address must escape but a JSON body
    // must carry unchanged.
    static void SignIn(bool in) {
        AccountManager::Shared().InitializeAccount(in ? std::optional<std::string>("parent@example.org") : std::nullopt,
                                                   in ? std::optional<std::string>("tok en&1") : std::nullopt);
    }
    // Enters the tens first, then the units: 11 gives 1 and 1, while 8 gives 0 and 8. Only numbers
    // from 0 to 99 come out as two single digits.
    static void Type(MenuEquation* gate, int number) {
        gate->EnterAnswer(number / 10);
        gate->EnterAnswer(number % 10);
    }
    // Signs in before loading, so the scene's objects find the account ready when they start.
    void OpenParents() {
        SignIn(true);
        ASSERT_TRUE(engine->LoadScene("SceneParents"));
        engine->StepFrames(2);
    }
    // Null when the object is missing, so a wrong path can be caught with ASSERT_NE before the
    // component is used.
    template <class T>
    static T* Get(const std::string& path) {
        GameObject* go = At("UI", path);
        return go ? go->GetComponent<T>() : nullptr;
    }
};
}  // namespace

TEST_F(ParentsArea, OnlyTheRightAnswerOpensTheAreaSignedInAndTheLoginPanelSignedOut) {
    // The garden is loaded again in each round because the signed-in one ends in the parents'
    // scene. Pointers to the button, the gate and the panel are taken afresh for the same reason.
    for (bool signedIn : {true, false}) {
        SignIn(signedIn);
        Box(3);
        LoadGarden();
        auto* button = GameObject::FindObjectOfType<DashboardButton>();
        ASSERT_NE(button, nullptr);
        MenuEquation* gate = button->menuEq.get();
        ASSERT_NE(gate, nullptr);
        GameObject* login = button->uiLogin.get();
        ASSERT_NE(login, nullptr);

        button->ShowScreen();
        ASSERT_TRUE(gate->IsShown());
        Type(gate, 11);  // no product asked is 11
        // As long as the wait after the right answer below, so a scene change set off by the wrong
        // one would have had the same time to show.
        engine->StepSeconds(3);
        EXPECT_EQ(SceneLoader::ActiveSceneName(), "SceneMenu") << "a wrong answer opens nothing";
        EXPECT_FALSE(login->activeSelf());
        EXPECT_TRUE(gate->IsShown()) << "the same question waits";

        // The expected answer is kept as text and is read from the gate itself, so the test works
        // for whatever question was drawn. The wrong attempt must leave no digits behind, or these
        // two would not be taken as the answer.
        Type(gate, std::stoi(gate->answer));
        engine->StepSeconds(3);
        if (signedIn) {
            EXPECT_EQ(SceneLoader::ActiveSceneName(), "SceneParents");
        } else {
            EXPECT_EQ(SceneLoader::ActiveSceneName(), "SceneMenu");
            EXPECT_TRUE(login->activeSelf()) << "signed out, the sign-in panel";
        }
    }
}

TEST_F(ParentsArea, TheTabsShowTheVersionsAndTheSignedInOrOutView) {
    OpenParents();
    EXPECT_EQ(Get<UILabel>("Tabs/About/Version")->text, "Version: PROD");
    EXPECT_EQ(Get<UILabel>("Tabs/About/Build")->text, "1.3.4 (90)");
    auto* tabs = Get<ParentsTabs>("Tabs");
    tabs->ShowTab(2);
    EXPECT_TRUE(At("UI", "Tabs/Dashboard/SignedIn")->activeSelf());
    EXPECT_FALSE(At("UI", "Tabs/Dashboard/SignedOut")->activeSelf());
    EXPECT_EQ(Get<UILabel>("Tabs/Dashboard/Version")->text, "1.3.4 (90)");
    // The shown tab stays at 2: an index out of range neither closes the current tab nor falls
    // back to the first.
    tabs->ShowTab(9);
    EXPECT_EQ(tabs->shown(), 2) << "a tab past the list is ignored";

    SignIn(false);
    ASSERT_TRUE(engine->LoadScene("SceneParents"));
    engine->StepFrames(2);
    // The reload destroyed the objects of the first scene, so the tabs are looked up again instead
    // of using the pointer from above.
    Get<ParentsTabs>("Tabs")->ShowTab(2);
    EXPECT_FALSE(At("UI", "Tabs/Dashboard/SignedIn")->activeSelf());
    EXPECT_TRUE(At("UI", "Tabs/Dashboard/SignedOut")->activeSelf());
    EXPECT_EQ(Get<UILabel>("Tabs/Dashboard/SignedOut/Text")->text,
              LocalizationManager::Shared().GetLocalizableString("account.textDashboard2"));
}

TEST_F(ParentsArea, TheChildrenTabHoldsTheChildListAndTheLogOutOrSignInButtons) {
    OpenParents();
    Get<ParentsTabs>("Tabs")->ShowTab(4);
    engine->StepFrames(2);
    auto* list = Get<KidListManager>("Tabs/Children/KidList");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->gameObject()->activeInHierarchy());
    EXPECT_EQ(list->sceneLoader.get(), Get<ScriptButtonScene>("Back")) << "a chosen child goes to the garden";
    // References set up in the scene are tested one by one as plain bools; a lost binding would
    // otherwise show only when a parent used that part of the list.
    for (bool bound : {bool(list->grid), bool(list->panel), bool(list->kidList), bool(list->deleteButton),
                       bool(list->rowTemplate), bool(list->nbKidLabel), bool(list->popUpUI)})
        EXPECT_TRUE(bound);
    auto* logOut = Get<ScriptButtonLogOut>("Tabs/Children/Account/LogOutButton");
    ASSERT_NE(logOut, nullptr);
    EXPECT_TRUE(logOut->LoaderCollider && logOut->noInternet);
    EXPECT_NE(At("UI", "Tabs/Children/Account/LogOutButton/LogOut")->GetComponent<UIButton>(), nullptr);
    EXPECT_TRUE(logOut->gameObject()->activeInHierarchy());
    EXPECT_FALSE(At("UI", "Tabs/Children/Account/LoginButtons")->activeSelf());

    // No reload this time: the open tab has to notice the change of account by itself within the
    // next frames.
    SignIn(false);
    engine->StepFrames(2);
    // activeSelf shows that the button itself was switched off. activeInHierarchy would also be
    // false if the whole tab had closed.
    EXPECT_FALSE(logOut->gameObject()->activeSelf()) << "signed out, the sign-in buttons take its place";
    auto* signIn = Get<GoToLoginScreen>("Tabs/Children/Account/LoginButtons");
    ASSERT_NE(signIn, nullptr);
    EXPECT_TRUE(signIn->gameObject()->activeInHierarchy());
}

TEST_F(ParentsArea, TheSwitchesStoreTheMusicAndSilenceTheGameAtOnce) {
    // Without a stored value the switch must fall back to its default, which an earlier run's
    // setting would hide.
    Prefs::DeleteKey("MenuMusic");
    AccountManager::Shared().SetSound(true);
    OpenParents();
    Get<ParentsTabs>("Tabs")->ShowTab(1);
    engine->StepFrames(2);
    auto* music = Get<UIToggle>("Tabs/Settings/Music");
    auto* sound = Get<UIToggle>("Tabs/Settings/Sound");
    EXPECT_TRUE(music->value()) << "music on by default";
    EXPECT_TRUE(sound->value());
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "MenuMusic 1"));

    music->OnClick();
    // The default passed is the opposite of the value expected, here 1 for 0 and at the end 0 for
    // 1. A key that was never written therefore fails the check.
    EXPECT_EQ(Prefs::GetInt("MenuMusic", 1), 0);
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "On Activate False"));
    sound->OnClick();
    EXPECT_FALSE(AccountManager::Shared().Sound());
    EXPECT_EQ(AudioListener::volume(), 0.0f) << "silent at once";
    // Drops the account held in memory, so the next read has to come from the save. Without it the
    // check would only repeat the one made just after the tap.
    AccountManager::SimulateProcessRestartForTests();
    EXPECT_FALSE(AccountManager::Shared().Sound()) << "kept in the save";
    music->OnClick();
    EXPECT_EQ(Prefs::GetInt("MenuMusic", 0), 1);
}

TEST_F(ParentsArea, EveryLinkKindHasItsAddressWithTheTokenEscaped) {
    const std::string host = AppSettings::serverHost();
    struct Row {
        OpenURL kind;
        std::optional<std::string> token, kid;
        std::string url;
    };
    const std::optional<std::string> none;
    // Without a token the dashboard keeps an empty "token=", while the web garden drops its whole
    // query, child included. With one, "a b&c=d" becomes "a%20b%26c%3Dd" and "k/17" becomes
    // "k%2F17"; left as they are, the & and = would split the query into other fields. The privacy
    // page takes no token even when one is given.
    for (const Row& r : {
             Row{OpenURL::FacebookURL, "t", "k", AppSettings::facebookURL},
             Row{OpenURL::TwitterURL, none, none, AppSettings::twitterURL},
             Row{OpenURL::UservoiceURL, none, none, AppSettings::uservoiceURL},
             Row{OpenURL::StoreURL, none, none, AppSettings::storeURL},
             Row{OpenURL::DashboardURL, none, none, host + "/en/app_login/?token="},
             Row{OpenURL::DashboardURL, "a b&c=d", none, host + "/en/app_login/?token=a%20b%26c%3Dd"},
             Row{OpenURL::MirbeckURL, none, "k-17", host + "/en/garden/"},
             Row{OpenURL::MirbeckURL, "tok", none, host + "/en/garden/?token=tok"},
             Row{OpenURL::MirbeckURL, "tok", "k/17", host + "/en/garden/?token=tok&kidId=k%2F17"},
             Row{OpenURL::PrivacyPolicy, "tok", none, host + "/embed/en/privacy-policy/"},
         })
        EXPECT_EQ(ParentLinks::AddressOf(r.kind, "en", r.token, r.kid), r.url) << static_cast<int>(r.kind);
    // The list holds the build's own addresses, and the offline test relies on it: a button's
    // custom address opens only if it is found there.
    EXPECT_TRUE(ParentLinks::IsFixedAddress(AppSettings::storeURL));
    EXPECT_TRUE(ParentLinks::IsFixedAddress("https://assets.velloram.example/pdf/Velloram_Guide.pdf"));
    EXPECT_FALSE(ParentLinks::IsFixedAddress("https://elsewhere.example/"));
}

TEST_F(ParentsArea, OfflineOnlyTheWebGardenAndThePrivacyPolicyOpenTheOthersShowThePopup) {
    OpenParents();
    // The settings tab is opened before the buttons are collected, so that its link buttons are
    // active when they are tapped.
    Get<ParentsTabs>("Tabs")->ShowTab(1);
    engine->StepFrames(1);
    DeviceInfo::SetReachabilityOverride(NetworkReachability::NotReachable);
    GameObject* popup = At("UI", "OfflinePopup");
    auto buttons = GameObject::FindObjectsOfType<ScriptButtonOpenURL>();
    int seen = 0;
    for (auto* b : buttons) {
        // The search covers the whole scene, so only buttons placed directly under the settings
        // tab count towards the seven.
        if (b->gameObject()->transform()->parent()->gameObject()->name() != "Settings") continue;
        ++seen;
        // Both traces of the previous tap are cleared for each button. Otherwise a popup left open
        // or an address already listed would be credited to the next one.
        popup->SetActive(false);
        Application::ClearHeadlessOpenedUrls();
        b->OnClick();
        // These two kinds skip the connection test. For each other kind the popup must show and
        // nothing may open, so a tap has one of the two effects and not both.
        bool opens = b->constantURL == OpenURL::MirbeckURL || b->constantURL == OpenURL::PrivacyPolicy;
        EXPECT_EQ(popup->activeSelf(), !opens) << static_cast<int>(b->constantURL);
        EXPECT_EQ(Application::HeadlessOpenedUrls().size(), opens ? 1u : 0u) << static_cast<int>(b->constantURL);
    }
    EXPECT_EQ(seen, 7) << "one button per kind";
    EXPECT_EQ(Get<UILabel>("OfflinePopup/Title")->text, LocalizationManager::Shared().GetLocalizableString("general.error"));

    // A set address does not skip the offline test, and one outside the build's list never opens.
    auto* first = buttons.front();
    first->constantURL = OpenURL::FacebookURL;
    // The custom address wins over the kind: once online, the store page opens and not the one
    // that belongs to the kind.
    first->customURL = AppSettings::storeURL;
    popup->SetActive(false);
    first->OnClick();
    EXPECT_TRUE(popup->activeSelf());
    // Only the connection changes here. The same button with the same address now opens, so it was
    // the offline test that held it back above.
    DeviceInfo::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    Application::ClearHeadlessOpenedUrls();
    first->OnClick();
    ASSERT_EQ(Application::HeadlessOpenedUrls().size(), 1u);
    EXPECT_EQ(Application::HeadlessOpenedUrls()[0], AppSettings::storeURL);
    first->customURL = "https://elsewhere.example/?x=1";
    Application::ClearHeadlessOpenedUrls();
    first->OnClick();
    EXPECT_TRUE(Application::HeadlessOpenedUrls().empty());
    // The guide, online.
    GameObject::Find("UI/Tabs/Settings/Guide")->GetComponent<OpenPDFUrl>()->OpenUrl();
    ASSERT_EQ(Application::HeadlessOpenedUrls().size(), 1u);
    EXPECT_EQ(Application::HeadlessOpenedUrls()[0], "https://assets.velloram.example/pdf/Velloram_Guide.pdf");
}

TEST_F(ParentsArea, TheLegalTextMarksItsTwoLinksOnceAndOpensTheirPages) {
    // The colour is written as six hex digits, so red 1 becomes FF and the alpha of 0.5 is
    // dropped. The {x} pair is replaced by tags around the text between them.
    EXPECT_EQ(PrivacyPolicyAndTermsOfUseLink::MarkLinks("a {x}b{/x} c", Color(1, 0, 0, 0.5f)),
              "a <color=#FF0000><link=\"legal\"><b><u>b</u></b></link></color> c");
    // An opening mark without its closing one leaves the text untouched, so a faulty translation
    // shows as written instead of with tags left open.
    EXPECT_EQ(PrivacyPolicyAndTermsOfUseLink::MarkLinks("no markup {x", Color()), "no markup {x");

    OpenParents();
    auto* label = Get<UILabel>("Tabs/About/Legal");
    auto* legal = Get<PrivacyPolicyAndTermsOfUseLink>("Tabs/About/Legal");
    const std::string marked = label->text;
    EXPECT_EQ(playthrough::Count(marked, "<link="), 2u) << marked;
    EXPECT_EQ(label->links().size(), 2u);
    // Switching the tab off and on runs the enabling code a second time on text that is already
    // marked. Marking it again would nest the tags and double the links.
    At("UI", "Tabs/About")->SetActive(false);
    At("UI", "Tabs/About")->SetActive(true);
    EXPECT_EQ(label->text, marked) << "enabling again changes nothing";

    Application::ClearHeadlessOpenedUrls();
    // A click that meets no link returns false and opens nothing, which the empty list below
    // confirms.
    EXPECT_FALSE(legal->ClickAt({5, 795})) << "far from the text";
    EXPECT_TRUE(Application::HeadlessOpenedUrls().empty());
    const std::string lang = AccountManager::Language();
    legal->OpenPrivacyPolicy();
    legal->OpenTermsOfUse();
    ASSERT_EQ(Application::HeadlessOpenedUrls().size(), 2u);
    EXPECT_EQ(Application::HeadlessOpenedUrls()[0], AppSettings::serverHost() + "/embed/" + lang + "/privacy-policy");
    EXPECT_EQ(Application::HeadlessOpenedUrls()[1], AppSettings::serverHost() + "/embed/" + lang + "/terms");
}

TEST_F(ParentsArea, TheFeedbackFormSendsOnlyARealCommentFromAValidAddress) {
    OpenParents();
    Get<ParentsTabs>("Tabs")->ShowTab(3);
    engine->StepFrames(2);
    auto* form = FeedBackManager::Shared();
    ASSERT_NE(form, nullptr);
    auto* mail = Get<UIInput>("Tabs/Feedback/Form/Mail/Field");
    auto* comment = Get<UIInput>("Tabs/Feedback/Form/Comment/Field");
    GameObject* send = At("UI", "Tabs/Feedback/Form/SendButton");
    EXPECT_EQ(mail->value(), "parent@example.org") << "the account's address";
    // The field's own prompt text counts as no comment, just like an empty field; otherwise a
    // parent could send the prompt itself.
    for (const std::string& text : {std::string(""), form->mCommentTranslation}) {
        comment->SetValue(text);
        // The button's visibility follows the field on the next frame, not inside SetValue.
        engine->StepFrames(1);
        EXPECT_FALSE(send->activeSelf()) << "hidden for '" << text << "'";
    }
    comment->SetValue("Merci !");
    engine->StepFrames(1);
    EXPECT_TRUE(send->activeSelf());

    // A refused address sends nothing and reddens the field's frame.
    mail->SetValue("a..b@example.org");
    // The caption is kept before the tap, because a change of caption is what would show that a
    // send had begun.
    const std::string sendText = send->GetComponentInChildren<UILabel>()->text;
    send->GetComponent<FeedBackButtons>()->OnClick();
    EXPECT_EQ(send->GetComponentInChildren<UILabel>()->text, sendText) << "nothing is being sent";
    // The frame needs time to reach its colour; the comparison below is with full red and would
    // fail halfway.
    engine->StepSeconds(1);
    EXPECT_EQ(Get<UISprite>("Tabs/Feedback/Form/Mail/Background")->color, Color(1, 0, 0, 1));
    EXPECT_TRUE(At("UI", "Tabs/Feedback/Form")->activeSelf());

    // The body: the token only signed in, the phone only when given, the child in the context.
    auto body = nlohmann::json::parse(form->CreateFeedbackJSON("parent@example.org", "Merci !"));
    EXPECT_EQ(body["token"], "tok en&1");
    EXPECT_FALSE(body["ticket"].contains("phone"));
    const std::string context = body["ticket"]["context"];
    EXPECT_EQ(context.rfind("Game: velloram\nDevice: ", 0), 0u) << context;
    auto current = AccountManager::Shared().CurrentKid();
    // The context has no line break at its end, so its lines are the breaks plus one: game and
    // device make 2, and the current child adds a third.
    EXPECT_EQ(playthrough::Count(context, "\n") + 1, current ? 3u : 2u) << context;
    if (current) EXPECT_NE(context.find("\nKid: " + current->firstname.value_or("")), std::string::npos) << context;
    // The phone is filled in and the account signed out together, so the second body shows the
    // reverse of the first: phone present, token absent.
    Get<UIInput>("Tabs/Feedback/Form/Phone/Field")->SetValue("0102");
    SignIn(false);
    body = nlohmann::json::parse(form->CreateFeedbackJSON("parent@example.org", "Merci !"));
    EXPECT_FALSE(body.contains("token"));
    EXPECT_EQ(body["ticket"]["phone"], "0102");
}

// The kept play-through: garden, gate answered wrong then right, settings, language, back.
TEST(ParentsPlayThrough, TheGateTakesAWrongAnswerThenOpensTheAreaWhereSoundAndLanguageChange) {
    auto dir = playthrough::Prepare("parents", "saves/family.xml");
    std::string log;
    EXPECT_EQ(playthrough::Run(dir, "SceneMenu", "parents.txt", 22, log, "--seed 5"), 0) << log;
    // Exactly one load in the whole run: neither the wrong answer nor anything after the return
    // opens the area another time.
    EXPECT_EQ(playthrough::Count(log, "loaded scene SceneParents"), 1u) << log;
    size_t opened = log.find("loaded scene SceneParents");
    ASSERT_NE(opened, std::string::npos);
    EXPECT_NE(log.find("Parents :: tab 1", opened), std::string::npos) << log;
    EXPECT_NE(log.find("Parents :: tab 2", opened), std::string::npos) << log;
    // A game's detail view, opened from its bar and closed by its back arrow.
    EXPECT_NE(log.find("Select Game", log.find("Parents :: tab 2", opened)), std::string::npos) << log;
    EXPECT_NE(log.find("Parents :: tab 4", opened), std::string::npos) << log;
    EXPECT_NE(log.find("loaded scene SceneMenu", opened), std::string::npos) << "back to the garden";
    // Sent without a server: the error screen, then the form again; the body never logged.
    size_t sent = log.find("SendButton Clicked.", opened);
    ASSERT_NE(sent, std::string::npos) << log;
    EXPECT_LT(sent, log.find("Request Completed.", sent));
    EXPECT_NE(log.find("SendAgainButton Clicked.", sent), std::string::npos) << log;
    // This is the comment typed during the run; finding it would mean the request's body had been
    // written to the log.
    EXPECT_EQ(log.find("Thank you for the garden!"), std::string::npos) << "the body stays out of the log";
    EXPECT_EQ(log.find("not-a-real-token"), std::string::npos);
    EXPECT_NE(log.find("OpenURL " + AppSettings::serverHost() + "/embed/en/privacy-policy"), std::string::npos) << log;
    EXPECT_NE(log.find("OpenURL " + AppSettings::serverHost() + "/embed/en/terms"), std::string::npos) << log;
    EXPECT_NE(log.find("active scene SceneMenu"), std::string::npos) << log;
    EXPECT_EQ(log.find("error: "), std::string::npos) << log;
    // The save is read from the run's own folder after the game has ended, so it shows what was
    // really written. Loading fails if the file is missing or is not well-formed.
    pugi::xml_document save;
    ASSERT_TRUE(save.load_file((dir / "data/DataFile.xml").c_str()));
    EXPECT_EQ(playthrough::Text(save, "/UserAccount/Sound"), "true") << "switched on";
    EXPECT_EQ(playthrough::Text(save, "/UserAccount/Language"), "en");
    EXPECT_TRUE(std::filesystem::exists(dir / "shots/frame_00020.png"));
}
