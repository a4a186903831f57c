// The parents' dashboard: the figures it shows, a game's detail view and its
// letter cells reached through the camera's ray, the touches it ignores, the
// words list, and the garden's parents' buttons.
#include <gtest/gtest.h>

#include "exercises/PlayThroughTools.h"
#include "learner/AccountManager.h"
#include "parents/ActivityMenu.h"
#include "parents/ClickableWordsButton.h"
#include "parents/DashboardButton.h"
#include "parents/DashboardGameProgressionItem.h"
#include "parents/DashboardLetterProgressionItem.h"
#include "parents/MenuEquation.h"
#include "parents/ParentsArea.h"
#include "platform/core/Object.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "services/ConstantPath.h"
#include "services/LocalizationManager.h"
#include "services/LocalizedLabel.h"
#include "wordbank/WordCell.h"
#include "world/GardenFixture.h"

using namespace vl;

namespace {
// The prefix ends in a slash because Dash() joins the rest of the path straight onto it, so paths
// given to Dash() are relative to the Progress object.
constexpr const char* kDash = "Tabs/Dashboard/Progress/";

// The tests here share one order: SignedInChild fills the account, OpenDashboard loads the scene
// on top of it, and Press then touches what is shown. Neither OpenDashboard nor Press announces a
// change to the account, so a test that alters the child afterwards has to call NotifyUserUpdate
// itself, as the words list test does.
class Dashboard : public GardenTest {
protected:
    // A signed-in account whose current child played `letters` of the first
    // letters and `sounds` of the sounds inside words, with `words` words.
    KidDataPtr SignedInChild(size_t letters, size_t sounds, int words) {
        auto& account = AccountManager::Shared();
        // The second argument is the sign-in token; giving one is what makes the account signed
        // in, and the tests of the signed-out state pass nullopt instead.
        account.InitializeAccount(std::string("parent@example.org"), std::string("tok"));
        KidDataPtr child = account.CreateLocalKid(std::string("Léa"));
        const auto& g1 = KidData::GetTotalElements(WordExercise::GameSoundsAndLetters);
        const auto& g2 = KidData::GetTotalElements(WordExercise::GameInitialSounds);
        // The counts must not exceed the sizes of the two lists, because the iterators move
        // forward from begin() without a bound check. Taking the first elements in list order also
        // lets a test tell from a cell's index whether its letter was played.
        child->state->exercise2State.playedWith.assign(g1.begin(), g1.begin() + letters);
        // The state's number is not the game's place in the menu: these sounds go into
        // exercise4State, but their percentage is read from gameDetails[2], just as exercise2State
        // feeds gameDetails[0].
        child->state->exercise4State.playedWith.assign(g2.begin(), g2.begin() + sounds);
        // 3725 s is 3600 + 120 + 5, so the card shows "01 h 02 min" and the five seconds are
        // dropped.
        child->state->totalTime = 3725;
        // Numbering the words from mot0 makes row i of the words list predictable.
        for (int i = 0; i < words; ++i) child->state->WordBox().push_back(Word("mot" + std::to_string(i)));
        account.SetCurrentKid(child);
        return child;
    }
    static WordDataPtr Word(const std::string& text) {
        auto w = std::make_shared<WordData>();
        w->word = text;
        return w;
    }
    // The load is checked with EXPECT because a gtest ASSERT cannot be used in a function that
    // returns a value. Callers assert that the returned menu is not null before they use it.
    // Frames are stepped after the load and again after the tab change, so the menu has been
    // updated before a test reads it.
    ActivityMenu* OpenDashboard() {
        EXPECT_TRUE(engine->LoadScene("SceneParents"));
        engine->StepFrames(2);
        At("UI", "Tabs")->GetComponent<ParentsTabs>()->ShowTab(2);
        engine->StepFrames(2);
        return At("UI", "Tabs/Dashboard/Progress")->GetComponent<ActivityMenu>();
    }
    static GameObject* Dash(const std::string& path) { return At("UI", kDash + path); }
    // A press on an object of the dashboard, through the camera's ray.
    static void Press(ActivityMenu* menu, GameObject* go) {
        // Only the projected point is passed on, never the object, so the menu has to find for
        // itself what lies under the touch. The object therefore has to be in view of the main
        // camera.
        Vector3 s = Camera::main()->WorldToScreenPoint(go->transform()->position());
        menu->Touch({s.x, s.y});
    }
};
}  // namespace

// These three conversions are static functions, so the test needs neither the fixture nor a scene.
TEST(DashboardFigures, PercentagesRoundHalvesToEvenAndPlayTimesShowDaysHoursAndMinutes) {
    struct Stat { size_t done, total; int percent; };
    // 2/16 is 12.5 and goes down to 12, while 6/16 is 37.5 and goes up to 38: a half goes to the
    // even neighbour. A total of zero gives 0 instead of a division, and 7 of 6 is held at 100.
    for (const Stat& s : {Stat{6, 13, 46}, Stat{2, 16, 12}, Stat{6, 16, 38}, Stat{0, 0, 0}, Stat{7, 6, 100}, Stat{6, 6, 100}})
        EXPECT_EQ(KidData::Percent(s.done, s.total), s.percent) << s.done << "/" << s.total;
    struct Time { uint32_t seconds; const char* text; };
    // A part that is zero is left out, not written as 00: two days and 300 s give "2 d 05 min"
    // with no hours. Less than a minute gives an empty text, and a whole hour keeps the space
    // after its "h".
    for (const Time& t : {Time{3725, "01 h 02 min"}, Time{59, ""}, Time{2 * 86400 + 300, "2 d 05 min"}, Time{3600, "01 h "}})
        EXPECT_EQ(KidData::DurationText(t.seconds), t.text) << t.seconds;
    struct Cell { const char* subject; bool bigAndSmall; const char* shown; };
    // With the flag, a single letter is shown as capital then small. "é" takes two bytes in UTF-8,
    // so the case change has to work on characters, not bytes. A sound of several letters such as
    // "ou" stays as it is even with the flag, and without the flag "A" becomes small.
    for (const Cell& c : {Cell{"a", true, "Aa"}, Cell{"é", true, "Éé"}, Cell{"A", false, "a"}, Cell{"ou", true, "ou"}})
        EXPECT_EQ(DashboardLetterProgressionItem::DisplayText(c.subject, c.bigAndSmall), c.shown) << c.subject;
}

TEST_F(Dashboard, ShowsTheChildsFiguresAndAGamesDetailViewFromATouchOfItsButton) {
    SignedInChild(6, 2, 4);
    ActivityMenu* menu = OpenDashboard();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Dash("Card/Name")->GetComponent<UILabel>()->text, "Léa");
    EXPECT_EQ(Dash("Card/TimePlayed")->GetComponent<UILabel>()->text, "01 h 02 min");
    EXPECT_EQ(Dash("Card/Words")->GetComponent<UILabel>()->text, "4");
    EXPECT_EQ(menu->lblSoundsAndLetters->text, "46 %");
    // The bar is filled from the rounded percentage: 6/13 would be about 0.4615, which this
    // comparison would reject.
    EXPECT_FLOAT_EQ(menu->barSoundsAndLetters->fillAmount, 0.46f);
    EXPECT_EQ(menu->lblInitialSounds->text, "12 %");
    EXPECT_EQ(menu->lblWordsThatRhyme->text, "0 %");
    // Asserted because the lines below index into the list. Buttons are numbered from 1 and the
    // list from 0, so "1SoundsAndLetters" opens gameDetails[0] and "7WordsFactory" opens
    // gameDetails[6].
    ASSERT_EQ(menu->gameDetails.size(), 9u);
    EXPECT_EQ(menu->gameDetails[0]->progression, 46);
    EXPECT_EQ(menu->gameDetails[2]->progression, 12);
    EXPECT_FALSE(menu->generalSceneryGameProgress->activeSelf()) << "the start's rehearsal went back";

    GameObject* button = Dash("Games/1SoundsAndLetters");
    ASSERT_EQ(button->tag(), "Button");
    Press(menu, button);
    engine->StepFrames(1);
    EXPECT_TRUE(menu->generalSceneryGameProgress->activeSelf());
    EXPECT_FALSE(menu->progressPanel->activeSelf());
    EXPECT_FALSE(menu->lblProgression->activeSelf());
    DashboardGameProgressionItem* game = menu->gameDetails[0].get();
    EXPECT_TRUE(game->gameObject()->activeSelf());
    EXPECT_FALSE(menu->gameDetails[1]->gameObject()->activeSelf());
    // The detail view writes the percentage without a space, whereas the menu's own label for the
    // same game reads "46 %".
    EXPECT_EQ(menu->txtPourcentageProgress->text, "46%");
    // The colour belongs to the game's item, and the shared view takes it over for the percentage,
    // the back button and the line, so they have to change together when another game is opened.
    EXPECT_EQ(menu->txtPourcentageProgress->color, game->color);
    EXPECT_EQ(menu->backButton->color, game->color);
    EXPECT_EQ(menu->line->color, game->color);
    EXPECT_EQ(menu->spriteIcon->emoji, game->sprite);
    EXPECT_EQ(menu->lblTitle->key, game->textCode);
    // The tip's key is the title's key with "tip" added, so a game's textCode has to lead to both
    // texts.
    EXPECT_EQ(menu->lblTip->key, game->textCode + "tip");
    // Compared with the localised string instead of a fixed title, so the check holds in whichever
    // language is loaded.
    EXPECT_EQ(menu->lblTitle->label->text, LocalizationManager::Shared().GetLocalizableString(game->textCode));
    EXPECT_FLOAT_EQ(menu->lblTip->transform()->localPosition().y, menu->lblTipPosYIfDetails);

    // The letter cells: the first six letters were played, the others not.
    auto cells = game->gameObject()->GetComponentsInChildren<DashboardLetterProgressionItem>();
    ASSERT_EQ(cells.size(), 13u);
    // Cells follow the order of the list that SignedInChild took its first six letters from, which
    // is why the index alone decides what is expected. The 13 cells are also the total behind the
    // 46 %.
    for (size_t i = 0; i < cells.size(); ++i) {
        const bool played = i < 6;
        EXPECT_EQ(cells[i]->played(), played) << cells[i]->subject;
        // An unplayed cell fades its background and its letter by different amounts, 0.3 and 0.5,
        // so the letter stays easier to read than its tile.
        EXPECT_FLOAT_EQ(cells[i]->gameObject()->GetComponent<SpriteRenderer>()->material()->color().a, played ? 1.f : 0.3f);
        auto* text = cells[i]->gameObject()->GetComponentInChildren<TextMesh>();
        EXPECT_FLOAT_EQ(text->color.a, played ? 1.f : 0.5f) << cells[i]->subject;
        EXPECT_EQ(text->text, DashboardLetterProgressionItem::DisplayText(cells[i]->subject, true));
    }

    // A game without letter cells puts its tip higher.
    menu->BackFromSelectedGame();
    // The first detail view was closed by a direct call and this one is closed by a touch on its
    // back button, so both ways out are exercised.
    Press(menu, Dash("Games/7WordsFactory"));
    EXPECT_TRUE(menu->gameDetails[6]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(menu->lblTip->transform()->localPosition().y, menu->lblTipPosYIfNoDetails);
    Press(menu, Dash("Detail/BackButton"));
    EXPECT_FALSE(menu->generalSceneryGameProgress->activeSelf());
    EXPECT_TRUE(menu->progressPanel->activeSelf());
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Select Game"));
}

TEST_F(Dashboard, ATouchOnAButtonThatNamesNoGameOfTheListIsIgnored) {
    SignedInChild(1, 0, 0);
    ActivityMenu* menu = OpenDashboard();
    ASSERT_NE(menu, nullptr);
    GameObject* nine = Dash("Games/9StartingToRead");
    // A tagged button whose name does not begin with a game number, beside the nine.
    GameObject* help = Object::Instantiate(nine, nine->transform()->parent()->gameObject());
    help->SetName("Help");
    // And a list shorter than the buttons: the ninth game has no detail view.
    menu->gameDetails.resize(8);
    // "Help" gives no number at all, while "9StartingToRead" gives index 8, one past the end of a
    // list that now holds indices 0 to 7. In both cases the menu has to stay as it was.
    for (GameObject* go : {help, nine}) {
        Press(menu, go);
        EXPECT_FALSE(menu->generalSceneryGameProgress->activeSelf()) << go->name();
        EXPECT_TRUE(menu->progressPanel->activeSelf()) << go->name();
        // Passing the object directly checks the refusal by its return value, independently of
        // what the ray met.
        EXPECT_FALSE(menu->SelectGame(go)) << go->name();
    }
    EXPECT_FALSE(menu->SelectGame(nullptr));
    // The eighth game has index 7, the last one left in the shortened list, so it still opens: the
    // bound is exact and the refusals before it left the menu usable.
    EXPECT_TRUE(menu->SelectGame(Dash("Games/8SightWords")));
}

TEST_F(Dashboard, TheWordsListHasARowPerWordAndIsRebuiltWhenTheAccountChanges) {
    KidDataPtr child = SignedInChild(0, 0, 30);
    ActivityMenu* menu = OpenDashboard();
    ASSERT_NE(menu, nullptr);
    Press(menu, Dash("Card/WordsButton"));
    EXPECT_TRUE(menu->wordsPanel->activeSelf());
    EXPECT_FALSE(menu->progressPanel->activeSelf());
    // The panel is active at once, but the rows are only counted after two more frames.
    engine->StepFrames(2);
    auto* list = Dash("WordsList")->GetComponent<ClickableWordsButton>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rowCount(), 30u);
    // The rows come back in the order of the word box, so index 0 is the first word added and
    // index 29 the last.
    auto rows = list->grid->gameObject()->GetComponentsInChildren<WordCell>();
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows[0]->label->text, "mot0");
    EXPECT_EQ(rows[29]->data->word, "mot29");
    EXPECT_FALSE(rows[0]->label->richText) << "a parent's typed word is never read as markup";
    // Rows below the panel's clip are not drawn until scrolled to.
    EXPECT_TRUE(rows[0]->label->enabled());
    EXPECT_FALSE(rows[29]->label->enabled());
    // A finger drags the list up.
    Vector3 from = Camera::main()->WorldToScreenPoint(rows[16]->transform()->position());
    // The press is held for two frames before the finger moves, so the scroll view sees a touch
    // begin on a row before it sees a drag.
    in().InjectMouseButton(0, true, {from.x, from.y});
    engine->StepFrames(2);
    for (int k = 1; k <= 10; ++k) {
        // Ten steps of 40 make a drag of 400 upwards, with a frame after each step so that it
        // arrives as continuous movement, not one jump.
        in().InjectMouseMove({from.x, from.y + 40.f * k});
        engine->StepFrames(1);
    }
    // Released exactly where the last step ended, so the release adds no movement of its own. The
    // second that follows lets the list come to rest before visibility is checked.
    in().InjectMouseButton(0, false, {from.x, from.y + 400.f});
    engine->StepSeconds(1);
    EXPECT_FALSE(rows[0]->label->enabled()) << "scrolled out of the clip";
    EXPECT_TRUE(rows[29]->label->enabled()) << "scrolled into it";

    // The child is held through a shared pointer, so this removes a word from the account's own
    // data. The notification on the next line is what the list has to react to.
    child->state->WordBox().pop_back();
    AccountManager::Shared().NotifyUserUpdate();
    engine->StepFrames(2);
    EXPECT_EQ(list->rowCount(), 29u);

    Press(menu, Dash("WordsList/BackButtonWordsList"));
    EXPECT_FALSE(menu->wordsPanel->activeSelf());
    EXPECT_TRUE(menu->progressPanel->activeSelf());
}

// The list is built by hand from a panel and a grid, and AdaptSize is called directly, so the
// result depends on the aspect given here and not on the size of the test's window.
TEST_F(Dashboard, TheWordsListFitsTheGridToBothEndsOfTheScreenShapes) {
    GameObject* go = GameObject::Create("Words");
    auto* list = go->AddComponent<ClickableWordsButton>();
    GameObject* panelObject = GameObject::Create("Panel");
    panelObject->transform()->SetParent(go->transform());
    list->panel = panelObject->AddComponent<UIPanel>();
    GameObject* gridObject = GameObject::Create("Grid");
    gridObject->transform()->SetParent(panelObject->transform());
    // A height of 40 is used because zero could not show whether AdaptSize keeps the height or
    // resets it.
    gridObject->transform()->SetLocalPosition({0, 40, 2});
    list->grid = gridObject->AddComponent<UIGrid>();
    // The container and the grid are one object here, so scale and position can both be read from
    // gridObject.
    list->kidList = gridObject;
    struct End { float aspect, scale, clip, x; };
    // 1.33 and 1.8 are the two ends. 1.0 and 2.4 lie beyond them and must give the same values as
    // the nearer end, which shows that the aspect is clamped and not extrapolated.
    for (const End& e : {End{1.0f, 1.f, 850.f, -670.f}, End{1.33f, 1.f, 850.f, -670.f}, End{1.8f, 1.4f, 700.f, -960.f},
                         End{2.4f, 1.4f, 700.f, -960.f}}) {
        list->aspectOverride = e.aspect;
        list->AdaptSize();
        EXPECT_FLOAT_EQ(gridObject->transform()->localScale().x, e.scale) << e.aspect;
        EXPECT_FLOAT_EQ(list->panel->clipRange.w, e.clip) << e.aspect;
        EXPECT_FLOAT_EQ(gridObject->transform()->localPosition().x, e.x) << e.aspect;
        EXPECT_FLOAT_EQ(gridObject->transform()->localPosition().y, 40.f) << "the container keeps its height";
    }
    // The panel and the grid hang below this object, so destroying it removes them too.
    Object::Destroy(go);
}

TEST_F(Dashboard, TheComputerPictureSaysWhetherTheAccountIsSignedInBesideTheProgress) {
    for (bool signedIn : {true, false}) {
        // The account is set before the scene loads, so the tab is built for the state under test.
        // Both passes use the same address, and only the token differs.
        AccountManager::Shared().InitializeAccount(std::string("parent@example.org"),
                                                   signedIn ? std::optional<std::string>("tok") : std::nullopt);
        ASSERT_TRUE(engine->LoadScene("SceneParents"));
        engine->StepFrames(1);
        At("UI", "Tabs")->GetComponent<ParentsTabs>()->ShowTab(2);
        engine->StepFrames(1);
        auto* tab = At("UI", "Tabs/Dashboard")->GetComponent<ScriptManageContentDashboard>();
        // Asserted for both passes, although only the signed-out one reads its sprite from
        // computerImage; the signed-in picture is a separate object under SignedIn.
        ASSERT_NE(tab->computerImage.get(), nullptr);
        // The picture of the view on show is a frame of the sheet painted at build time.
        auto* shown = signedIn ? At("UI", "Tabs/Dashboard/SignedIn/Screen")->GetComponent<SpriteRenderer>()
                               : tab->computerImage.get();
        EXPECT_EQ(shown->spriteName(), signedIn ? "screen_1" : "screen_2");
        ASSERT_NE(shown->atlas(), nullptr);
        // A sprite name could be right while the atlas has no such frame, so the name is also
        // looked up in the sheet.
        EXPECT_NE(shown->atlas()->GetSprite(shown->spriteName()), nullptr);
        EXPECT_TRUE(shown->gameObject()->activeInHierarchy());
        EXPECT_TRUE(Dash("Games")->activeInHierarchy()) << "the child's progress, kept on the device, shows either way";
    }
}

TEST_F(Dashboard, TheGardensSecondButtonAndItsLogOut) {
    for (bool signedIn : {true, false}) {
        AccountManager::Shared().InitializeAccount(std::string("parent@example.org"),
                                                   signedIn ? std::optional<std::string>("tok") : std::nullopt);
        // Cleared on both passes, so the count below covers only what this pass recorded.
        Analytics::Clear();
        LoadGarden();
        auto* button = GameObject::FindObjectOfType<DashboardButton>();
        ASSERT_NE(button, nullptr);
        // A hidden object takes the place of the thanks panel, so finding it active later means
        // the gate's callback has shown it.
        GameObject* thanks = GameObject::Create("Thanks");
        thanks->SetActive(false);
        button->uiThanks = thanks;
        button->PreschoolButton();
        MenuEquation* gate = button->menuEq.get();
        ASSERT_TRUE(gate->IsShown());
        const int answer = std::stoi(gate->answer);
        // The gate takes one digit at a time, tens first: 27 is entered as 2, then 7. Two digits
        // are enough because askable products run from 15 to 36.
        gate->EnterAnswer(answer / 10);
        gate->EnterAnswer(answer % 10);
        // Three seconds outlast the gate's blink, which ends before its callback runs.
        engine->StepSeconds(3);
        EXPECT_EQ(thanks->activeSelf(), signedIn);
        EXPECT_EQ(button->uiLogin->activeSelf(), !signedIn);
        const auto events = Analytics::events();
        EXPECT_EQ(std::count(events.begin(), events.end(), "openened_login_from_preschool_button"), signedIn ? 0 : 1);
        button->uiThanks = nullptr;
    }
    // The log-out leaves for the intro at once, with no transition to wait for.
    const std::string save = ConstantPath::PATH_USER_DATA();
    // Asserted first, so that the file's absence below can only come from the log-out.
    ASSERT_TRUE(std::filesystem::exists(save));
    GameObject::FindObjectOfType<DashboardButton>()->OnClickLogOut();
    // Checked before a frame is stepped: the save is deleted inside the call itself, and only the
    // change of scene needs the frames that follow.
    EXPECT_FALSE(std::filesystem::exists(save));
    engine->StepFrames(2);
    EXPECT_EQ(SceneLoader::ActiveSceneName(), "NewIntro");
}

namespace {
// The narrowest screen the game supports, 4:3.
class DashboardNarrow : public Dashboard {
protected:
    void Customize(EngineOptions& o) override {
        // The base runs first so that its settings are kept and the size set afterwards has the
        // last word.
        Dashboard::Customize(o);
        o.width = 1024;
        o.height = 768;
    }
    // Every drawn widget of the dashboard lies on the screen; the picture is kept for a person to look at.
    void ExpectOnScreen(const std::string& view) {
        engine->StepFrames(2);
        // The rectangle leaves half a pixel of slack on each side: it runs from -0.5 to 1024.5
        // across and to 768.5 in height, so rounding at an edge does not fail a widget that fits.
        const Rect screen(-0.5f, -0.5f, 1025.f, 769.f);
        for (UIWidget* w : At("UI", "Tabs/Dashboard")->GetComponentsInChildren<UIWidget>()) {
            // Widgets of hidden views and rows that the clip has switched off are skipped, since
            // they are not drawn and may lie anywhere.
            if (!w->isActiveAndEnabled()) continue;
            const Rect r = w->ScreenRect();
            // Both rectangles are upright, so two opposite corners inside the screen mean the
            // whole widget is inside.
            EXPECT_TRUE(screen.Contains({r.x, r.y}) && screen.Contains({r.xMax(), r.yMax()}))
                << view << ": " << w->gameObject()->name() << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        }
        // The view's name becomes part of the file name, so views need different names or a later
        // picture replaces an earlier one.
        auto shot = std::filesystem::path(VELLORAM_APP_PATH).parent_path() / "artefacts" / ("dashboard-" + view + ".png");
        std::filesystem::create_directories(shot.parent_path());
        EXPECT_TRUE(ScreenCapture::CaptureScreenshot(shot.string()));
        engine->StepFrames(1);
    }
};
}  // namespace

TEST_F(DashboardNarrow, TheMenuADetailViewAndTheWordsListFitA4To3Screen) {
    SignedInChild(6, 2, 30);
    ActivityMenu* menu = OpenDashboard();
    ASSERT_NE(menu, nullptr);
    ExpectOnScreen("menu");
    Press(menu, Dash("Games/2TracingLetters"));
    ASSERT_TRUE(menu->generalSceneryGameProgress->activeSelf());
    ExpectOnScreen("tracing");
    // The detail view is closed first because the words button belongs to the menu's card.
    Press(menu, Dash("Detail/BackButton"));
    Press(menu, Dash("Card/WordsButton"));
    ASSERT_TRUE(menu->wordsPanel->activeSelf());
    ExpectOnScreen("words");
}
