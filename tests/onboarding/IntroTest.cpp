// The first-run intro ("NewIntro"): its carousel, the name page, the
// recording popup with a fed microphone, and the child it makes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "onboarding/IntroManager.h"
#include "onboarding/LoginFixture.h"
#include "onboarding/ScriptMirbeckClick.h"
#include "onboarding/ScrollPanels.h"
#include "parents/MenuEquation.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Microphone.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIToggle.h"

namespace fs = std::filesystem;
using vl::GameObject;

namespace {
// Both prefixes end in a slash, so a child's name can be appended directly.
constexpr const char* N = "UI/Carousel/Page5/MainUI/";
constexpr const char* POP = "UI/RecordPopup/";
}  // namespace

class IntroTest : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        // The microphone feed and the scene flag are global. A feed left over would allow a
        // recording where none is expected, and a flag of 1 would open the intro on its name page.
        vl::Microphone::ClearFeed();
        SceneManager::setFlag(0);
    }
    void TearDown() override {
        // Undone here and not at the end of the test, so it also happens when an assertion stops
        // the test early.
        vl::Microphone::SetAbsentForTests(false);
        vl::Microphone::ClearFeed();
        LoginTest::TearDown();
    }
    void Open() {
        ASSERT_TRUE(engine->LoadScene("NewIntro"));
        engine->StepFrames(2);
    }
    ScrollPanels* Panels() { return At("UI/Carousel")->GetComponent<ScrollPanels>(); }
    vl::UIScrollView* View() { return At("UI/Carousel")->GetComponent<vl::UIScrollView>(); }
    IntroManager* Intro() { return At("UI/Intro")->GetComponent<IntroManager>(); }
    // Types the name and validates it.
    void Enter(const std::string& name) {
        Type(std::string(N) + "FirstName", name);
        Click(std::string(N) + "Validate");
        engine->StepFrames(1);
    }
    bool ValidateActive() { return At(std::string(N) + "Validate")->GetComponent<vl::UIButton>()->isEnabled(); }
    // A 2 s tone at 44100 Hz as the device's microphone.
    static void FeedMicrophone() {
        std::vector<float> tone(44100 * 3);
        // A step of 0.06 radians at 44100 samples a second makes a tone of about 421 Hz (44100 x
        // 0.06 / 6.283), with a peak of 0.4.
        for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.4f * static_cast<float>(std::sin(static_cast<double>(i) * 0.06));
        vl::Microphone::SetFeed(std::move(tone), 44100);
    }
    // Reads the children from the saved file, not from memory. No file and a save without a list
    // both give an empty result.
    static std::vector<KidDataPtr> Kids() {
        auto u = FileManager::DeserializeData<UserData>(ConstantPath::PATH_USER_DATA());
        return u && u->kids ? *u->kids : std::vector<KidDataPtr>{};
    }
};

// ---- the carousel ----

using IntroCarousel = IntroTest;

TEST_F(IntroCarousel, PagesSnapToTheNearestOrFlickOnAndClampAtTheEnds) {
    Open();
    ScrollPanels* p = Panels();
    ASSERT_EQ(p->points.size(), 6u);
    // Six pages leave five gaps over the range 0 to 1, so page i rests at i / 5.
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(p->points[static_cast<size_t>(i)], 0.2f * static_cast<float>(i), 1e-6f);
    vl::UIScrollView* view = View();
    // Positions are normalised from 0 to 1. A release at 0.55 is 2.75 pages along and snaps to 3;
    // one at 0.42 is nearest to page 2, where the drag began, so the flick's direction decides and
    // gives 3. From page 5 a flick onward would give 6 and is held at 5.
    struct Case {
        float start, release, velocityX;
        int page;
    } cases[] = {
        {0.4f, 0.45f, 0.f, 2},     // slow, nearest page
        {0.6f, 0.55f, 0.f, 3},
        {0.4f, 0.42f, -900.f, 3},  // a flick to the left that stays on its page moves on
        {0.4f, 0.38f, 900.f, 1},   // and to the right moves back
        {0.4f, 0.38f, 0.5f, 2},    // a push below the threshold (and its square) stays
        {1.f, 0.99f, -900.f, 5},   // the last page clamps
    };
    p->inertiaCutoffMagnitude = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.release);
        // The order matters: the position is set before OnBeginDrag, which notes the starting
        // page, and the release position and velocity before OnEndDrag, which picks the target
        // from them.
        view->SetHorizontalNormalizedPosition(c.start);
        p->OnBeginDrag();
        view->SetHorizontalNormalizedPosition(c.release);
        view->velocity = {c.velocityX, 0, 0};
        p->OnEndDrag();
        EXPECT_TRUE(p->LerpH);
        EXPECT_NEAR(p->targetH, 0.2f * static_cast<float>(c.page), 1e-5f);
        // The page and its tab change at the release, while the view is still on its way.
        EXPECT_EQ(p->CurrentPage(), c.page);
        EXPECT_TRUE(p->tabRadButtons[static_cast<size_t>(c.page)]->value());
        // Long enough for the glide to finish and clear LerpH. The final position is compared more
        // loosely than the target, as a glide ends near it and not exactly on it.
        engine->StepSeconds(2);
        EXPECT_FALSE(p->LerpH);
        EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.2f * static_cast<float>(c.page), 2e-3f);
    }
}

TEST_F(IntroCarousel, TheNamePageHidesSkipAndAccountAndBadPagesAreRefused) {
    Open();
    ScrollPanels* p = Panels();
    // JumpToPage moves the view at once, so the position is checked without running a frame.
    // GoToPage glides, but the buttons switch at the call.
    p->JumpToPage(5);
    EXPECT_NEAR(View()->horizontalNormalizedPosition(), 1.f, 1e-3f);
    EXPECT_FALSE(Shown("UI/Skip"));
    EXPECT_FALSE(Shown("UI/Account"));
    p->GoToPage(4);
    EXPECT_TRUE(Shown("UI/Skip"));
    EXPECT_TRUE(Shown("UI/Account"));
    // Lets the glide from GoToPage(4) end first. Otherwise `before` would be a position in motion.
    engine->StepSeconds(2);
    const float before = View()->horizontalNormalizedPosition();
    // Valid pages are 0 to 5. One past the end and a negative number are both logged or ignored
    // without moving the view.
    p->JumpToPage(6);
    p->GoToPage(-1);
    EXPECT_TRUE(Logged("ScrollPanels :: JumpToPage: no page 6 among 6"));
    EXPECT_FLOAT_EQ(View()->horizontalNormalizedPosition(), before);

    // One page cannot page (the step would divide by zero).
    GameObject* g = GameObject::Create("One");
    g->transform()->SetParent(At("UI")->transform(), false);
    g->AddComponent<vl::UIScrollView>();
    auto* one = g->AddComponent<ScrollPanels>();
    engine->StepFrames(1);
    // With no points to go to, even page 0 has to be refused without reading the empty list.
    one->JumpToPage(0);
    EXPECT_TRUE(Logged("ScrollPanels :: a carousel needs at least 2 pages, not 1"));
    EXPECT_TRUE(one->points.empty());
}

TEST_F(IntroCarousel, ThePromotionButtonLogsAndSendsMetricFive) {
    GameObject* g = GameObject::Create("Promo");
    g->AddComponent<ScriptMirbeckClick>()->OnClickButton();
    EXPECT_TRUE(Logged("Mirbeck Clicked"));
    // The log of sent metrics must hold exactly one entry, so a button that sends twice fails
    // here.
    ASSERT_EQ(TovrinAnalytics::SentMetricsForTests().size(), 1u);
    EXPECT_EQ(TovrinAnalytics::SentMetricsForTests()[0].index, 5);
}

// ---- the name page ----

using FirstRunIntro = IntroTest;

// The first Validate checks the name and the caption shows the outcome: "Validez" asks for a
// check, "Jouez" means ready to play. A name neither in the bank nor recorded turns the button off
// until a recording exists.
TEST_F(FirstRunIntro, NamesAreCheckedForTheirVoiceAndAnUnknownOneWaitsForItsRecording) {
    FeedMicrophone();
    Open();
    Panels()->JumpToPage(5);
    Enter("Zo");
    EXPECT_EQ(Text(std::string(N) + "Validate/Caption"), "Validez") << "2 characters are refused";
    // Four bytes in UTF-8 but three code points. Counting bytes would also let two-letter names
    // with an accent through.
    Enter("Zoé");
    EXPECT_EQ(Text(std::string(N) + "Validate/Caption"), "Jouez") << "3 code points are enough";
    Enter("Zoltarix");
    EXPECT_TRUE(Shown(std::string(N) + "Record"));
    EXPECT_FALSE(Shown(std::string(N) + "Listen"));
    EXPECT_FALSE(ValidateActive());
    EXPECT_EQ(Text(std::string(N) + "Header"), "Enregistrez le prénom");

    // Typed without validating, to show that the edit alone withdraws the earlier verdict.
    Type(std::string(N) + "FirstName", "Chloé");
    EXPECT_EQ(Text(std::string(N) + "Validate/Caption"), "Validez") << "a change asks again";
    Click(std::string(N) + "Validate");
    EXPECT_TRUE(Shown(std::string(N) + "Listen")) << "a name of the bank";
    EXPECT_TRUE(ValidateActive());
    // The text holds a curly apostrophe and an "a" followed by a combining grave accent. The
    // comparison is byte by byte, so a single precomposed letter here would not match.
    EXPECT_EQ(Text(std::string(N) + "Body"), "Vous pouvez l\u2019enregistrer a\u0300 nouveau ou jouer maintenant !");

    // A name recorded before, as MP3.
    fs::create_directories(ConstantPath::PATH_PARENTS_SOUNDS());
    // The content is no real sound: the file's presence under this name is enough to count as
    // recorded. The temporary stream closes at the end of the statement, so the file is complete
    // before the check.
    std::ofstream(ConstantPath::getParentsSoundPath("Zébulon", "mp3")) << "x";
    Enter("Zébulon");
    EXPECT_TRUE(ValidateActive());
    EXPECT_TRUE(Shown(std::string(N) + "Listen"));
}

// The second tap comes after half a second, yet the file holds two full seconds. The recording can
// thus end by the tap and by its own time limit, and only one of them may save and close.
TEST_F(FirstRunIntro, ASecondTapEndsTheRecordingOnceAndListenPlaysIt) {
    FeedMicrophone();
    Open();
    Panels()->JumpToPage(5);
    Enter("Chloé");
    Click(std::string(N) + "Record");
    EXPECT_TRUE(Shown("UI/RecordPopup"));
    EXPECT_EQ(Text(std::string(POP) + "FirstName"), "Chloé");
    Click(std::string(POP) + "RecordButton");
    EXPECT_TRUE(Shown(std::string(POP) + "Recording"));
    engine->StepSeconds(0.5);
    Click(std::string(POP) + "RecordButton");
    // Runs well past the two-second limit, so a second ending, if there were one, would show up in
    // the counts below.
    engine->StepSeconds(2.5);
    EXPECT_FALSE(Shown("UI/RecordPopup"));
    // The file name replaces bytes outside ASCII with their hexadecimal value: "é" is C3 A9 in
    // UTF-8 and becomes "-C3-A9".
    const std::string file = ConstantPath::PATH_PARENTS_SOUNDS() + "Chlo-C3-A9.wav";
    ASSERT_TRUE(FileManager::FileExists(file));
    // 44 bytes of WAV header plus 2 s of 44100 samples at 2 bytes each, 176444 bytes in all.
    EXPECT_EQ(fs::file_size(file), 44u + 2u * 44100u * 2u) << "2 s, 16-bit, 44100 Hz, mono";
    int drops = 0;
    // The comparison adds 1 for each matching line, so this counts the closings.
    for (const auto& line : vl::Log::History()) drops += line.text == "*Drops the Mic*";
    EXPECT_EQ(drops, 1) << "saved once, closed once";

    Click(std::string(N) + "Listen");
    engine->StepFrames(2);
    auto* audio = At("UI/Intro")->GetComponent<vl::AudioSource>();
    EXPECT_EQ(audio->clip, Intro()->clipRecord) << "the recording, not the bank's clip";
    EXPECT_TRUE(audio->isPlaying());
}

TEST_F(FirstRunIntro, WithoutAMicrophoneAnUnknownNameStillPlays) {
    // Set before the scene opens, so the intro never sees a microphone.
    vl::Microphone::SetAbsentForTests(true);
    ASSERT_TRUE(vl::Microphone::devices().empty());
    Open();
    Panels()->JumpToPage(5);
    Enter("Zébulon");
    EXPECT_TRUE(ValidateActive());
    EXPECT_EQ(Text(std::string(N) + "Validate/Caption"), "Jouez");
    EXPECT_FALSE(Shown(std::string(N) + "Record"));
    // Reached anyway (an old scene's button): the popup closes with nothing saved.
    Intro()->OpenRecordPopup();
    // Calls the handlers directly, since the record button is hidden and cannot be clicked.
    Intro()->HitRecordButton();
    engine->StepFrames(2);
    EXPECT_FALSE(Shown("UI/RecordPopup"));
    EXPECT_FALSE(FileManager::FileExists(ConstantPath::getParentsSoundPath("Zébulon", "wav")));
    EXPECT_TRUE(ValidateActive());
    // A listen that finds no clip gives its button back at once.
    Intro()->HitListen();
    engine->StepSeconds(1.2);
    // If `listening` stayed set with no clip to end it, the listen button would remain blocked.
    EXPECT_FALSE(Intro()->listening);
    Click(std::string(N) + "Validate");
    ASSERT_TRUE(OnScene("SceneMenu"));
    EXPECT_EQ(SavedKidName(), "Zébulon");
}

TEST_F(FirstRunIntro, PlayMakesAFreshChildNamedAsTypedEvenBesideADeletedOrNamesakeOne) {
    AccountManager& account = AccountManager::Shared();
    // A deleted profile with the default name, and a live "Chloé".
    KidDataPtr old = account.CreateLocalKid();
    // A marker value: if the new child were built from this deleted profile, the 7 would still be
    // there.
    old->state->rewardGold = 7;
    old->SetFlagUpdate(KidFlagUpdate::STATE_DELETE);
    account.CreateLocalKid(std::string("Chloé"));
    account.SaveUserData();
    Open();
    Panels()->JumpToPage(5);
    Enter("Chloé");
    Click(std::string(N) + "Validate");
    ASSERT_TRUE(OnScene("SceneMenu"));
    // Three entries are expected: the new child first, the live namesake, and the deleted one
    // last. The deleted profile stays in the save with its flag, and the namesake is not reused.
    std::vector<KidDataPtr> kids = Kids();
    ASSERT_EQ(kids.size(), 3u);
    EXPECT_EQ(SavedKidName(), "Chloé");
    EXPECT_EQ(kids[0]->firstname, "Chloé");
    EXPECT_EQ(kids[0]->FlagUpdate(), KidFlagUpdate::STATE_CREATE);
    EXPECT_NE(kids[0]->state->rewardGold, 7) << "nothing of the deleted child";
    EXPECT_EQ(kids[2]->FlagUpdate(), KidFlagUpdate::STATE_DELETE);
}

// The flag works once. The first opening reads it, goes to page 5 and sets it back to 0, so the
// second starts at page 0.
TEST_F(FirstRunIntro, FlagOneOpensTheNamePageOnceAndTheAccountButtonOpensTheLogin) {
    SceneManager::setFlag(1);
    Open();
    EXPECT_EQ(SceneManager::getFlag(), 0);
    EXPECT_EQ(Panels()->CurrentPage(), 5);
    EXPECT_FALSE(Shown("UI/Skip"));
    Open();
    EXPECT_EQ(Panels()->CurrentPage(), 0);
    Click("UI/Account");
    ASSERT_TRUE(OnScene("SceneLogin"));
    // The default of 0 differs from the expected 2, so this fails if the account button stored no
    // mode.
    EXPECT_EQ(vl::Prefs::GetInt(ScriptLogin::LOGIN_MODE_KEY, 0), 2);
}

TEST_F(FirstRunIntro, TheParentsButtonOpensTheSignInPanelOnlyAfterTheGate) {
    Open();
    Click("UI/Parents");
    engine->StepSeconds(1);
    EXPECT_TRUE(Shown("MenuEquation/Popup"));
    EXPECT_FALSE(At("UILoginNewIntro")->activeInHierarchy());
    auto* gate = At("MenuEquation")->GetComponent<MenuEquation>();
    // The gate asks for a product, entered digit by digit with the tens first: 7 x 8 = 56 is
    // entered as 5, then 6. This works for products below 100.
    const int product = gate->number1 * gate->number2;
    gate->EnterAnswer(product / 10);
    gate->EnterAnswer(product % 10);
    engine->StepSeconds(2);
    EXPECT_TRUE(Shown("UILoginNewIntro/Panel"));
}

// The kept profile belongs to playing signed out. Opening the intro must neither put it in the
// account's place nor delete its file.
TEST_F(FirstRunIntro, ASignedInParentKeepsTheAccountOverAKeptProfile) {
    KeepPlayedChild("Lina");
    SignIn("Noé");
    Open();
    EXPECT_TRUE(AccountManager::Shared().IsConnected());
    EXPECT_EQ(*AccountManager::Shared().CurrentKid()->firstname, "Noé");
    EXPECT_TRUE(FileManager::FileExists(ConstantPath::PATH_USER_DATA_NOT_LOGGED_IN()));
}

// ---- squarer screens ----

// A 5:4 screen shows more above and below the laid-out height: the top row
// (skip, parents) and the bottom row (account, dots, arrow) keep to their
// edges instead of floating over the garden.
using IntroOnASquarerScreen = OnScreenOf<IntroTest, 1280, 1024>;

TEST_F(IntroOnASquarerScreen, TheButtonRowsKeepToTheTopAndBottomEdges) {
    Open();
    vl::GameObject* ui = At("UI");
    // The UI's origin is the middle of the screen, so the top edge is at +half and the bottom edge
    // at -half in its units.
    const float half = ui->GetComponent<vl::UIRoot>()->virtualSize().y / 2;
    // Makes sure the screen really is taller in these units; without the extra height the test
    // would not show that the rows move.
    ASSERT_GT(half, 500.f);
    struct Row {
        const char* path;
        bool top;
        float margin;
    };
    for (const Row& r : {Row{"UI/Skip/Button", true, 10}, Row{"UI/Parents", true, 10}, Row{"UI/Account", false, 10},
                         Row{"UI/Skip/Next", false, 0}, Row{"UI/Dots/Dot0", false, 40}}) {
        vl::GameObject* go = At(r.path);
        ASSERT_NE(go, nullptr) << r.path;
        // Turned into the UI's own units, as world positions carry the scale of the root.
        const float y = ui->transform()->InverseTransformPoint(go->transform()->position()).y;
        const float h = static_cast<float>(go->GetComponent<vl::UISprite>()->height);
        // y is the middle of the sprite, so half its height is added to reach its edge. With half
        // = 512 and a margin of 10, a top button 100 high has y = 452, and 452 + 50 = 502.
        if (r.top) EXPECT_NEAR(y + h / 2, half - r.margin, 1.f) << r.path;
        else EXPECT_NEAR(y - h / 2, -half + r.margin, 1.f) << r.path;
    }
}

// ---- the kept play-through ----

TEST(IntroPlayThrough, AFreshDataFolderBootsIntoTheIntroAndEndsInTheGardenWithTheChild) {
    // The process id keeps test runs at the same time out of each other's folder, and the removal
    // clears what an earlier process with the same id left.
    fs::path dir = fs::temp_directory_path() / ("velloram-newintro-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // Kept outside `dir`, so the screenshots survive the clean-up at the end. Old ones are removed
    // first, so the folder shows this run only.
    fs::path shots = fs::path(VELLORAM_APP_PATH).parent_path() / "artefacts" / "newintro";
    fs::remove_all(shots);
    const std::string out = (dir / "out.txt").string();
    const std::string script = (fs::path(VELLORAM_TEST_FIXTURES).parent_path() / "play" / "newintro.txt").string();
    // Runs the real program in its own process with scripted input. Error output joins the normal
    // output in one file, which the checks below read as the log.
    const std::string cmd = std::string(VELLORAM_APP_PATH) + " --headless --input " + script + " --data-dir " +
                            (dir / "data").string() + " --seconds 16 --screenshot-every 0.5 " + shots.string() + " > " + out +
                            " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(out);
    std::string log((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(log.find("loaded scene NewIntro"), std::string::npos) << log;
    EXPECT_NE(log.find("active scene SceneMenu"), std::string::npos) << log;
    EXPECT_EQ(log.find("error: "), std::string::npos) << log;
    // The save is UTF-16: its name read back byte by byte, the high bytes dropped.
    std::ifstream save(dir / "data" / "DataFile.xml", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(save)), {}), narrow;
    // Each character takes two bytes, low byte first. "é" is E9 00 and leaves the single byte E9,
    // as searched for below. A pair with a non-zero high byte, such as a byte order mark, is
    // skipped, and the bound i + 1 ignores an odd last byte.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        if (bytes[i + 1] == 0) narrow += bytes[i];
    EXPECT_NE(narrow.find("<Firstname>Chlo\xE9</Firstname>"), std::string::npos);
    // Reached unless the program's exit status stopped the test above. In that case the folder
    // stays, with out.txt to look into.
    fs::remove_all(dir);
}
