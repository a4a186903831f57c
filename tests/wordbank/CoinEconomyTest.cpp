// The coin economy on the stepped clock: the word time line's nodes, coin,
// replay and reward, the reward's road to the store, the store's paintings
// and the purchase at the register.
#include <gtest/gtest.h>

#include "interaction/SceneManager.h"
#include "interaction/ScriptDragAndDrop.h"
#include "interaction/ScriptDropZone.h"
#include "learner/AccountManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/device/Analytics.h"
#include "platform/device/Prefs.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "services/ContentManager.h"
#include "platform/scene/SceneLoader.h"
#include "exercises/ExerciseWordsFixture.h"
#include "wordbank/KidGoldSpawner.h"
#include "wordbank/PaintingAvailable.h"
#include "wordbank/ScriptButtonPurchaseItem.h"
#include "wordbank/ScriptCashRegisterManager.h"
#include "wordbank/ScriptPurchaseManager.h"
#include "wordbank/WordProgressArrow.h"
#include "wordbank/WordProgressExercise.h"

using vl::GameObject;
using vl::Log;

namespace {
// Runs the word time line, the store and the purchase scene on a stepped clock and compares the
// child's state, the scene objects and the log after set stretches of game time. SetUp gives each
// fixture test a boxed, selected word that shows nodes 1 and 5. A test then finishes that word or
// leaves it open, loads a scene and, for the time line, activates its root, which is the moment
// the coin is paid and the node checks start. Flags, coins and currentPurchase therefore have to
// be set before the load, activation or tap that reads them.
class CoinEconomy : public ExerciseWordsTest {
protected:
    void SetUp() override {
        // The base SetUp comes first because kid, words and the engine used below are its work.
        ExerciseWordsTest::SetUp();
        // The store's banner depends on this key. One left by an earlier test would show the
        // banner without a reward having been tapped.
        vl::Prefs::DeleteKey("storeMode");
        // Exercise 5 opens once exercise 4 has been played: words of exercises 1 and 5 show two nodes.
        kid->state->completedExercises = std::vector<CompletedExercise>{{"4", 1}};
        // This is the box's own shared entry, not a copy, so a flag set on it later in a test is
        // what the time line reads at its next activation.
        word = kid->state->WordBox()[0];
        word->validForEx5 = true;
        words->SetWordSelected(word);
    }
    // Hands back the time line without activating its root, so a test can still change offsets,
    // word flags or the current child. The load is checked with EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    WordProgressArrow* Load() {
        EXPECT_TRUE(engine->LoadScene("TimeLineHost"));
        engine->StepFrames(1);
        return Root("WordTimeLine")->GetComponent<WordProgressArrow>();
    }
    // A root of the loaded scenes by name, active or not.
    static GameObject* Root(const std::string& name) {
        // A nested object of the same name is passed over because a root has no parent. With two
        // such roots the first one listed wins, and nullptr means there is none.
        for (GameObject* go : GameObject::AllObjects(true))
            if (go->name() == name && !go->transform()->parent()) return go;
        return nullptr;
    }
    // Exercise ids count from 1 and the array from 0, so exercise 5 reads entry 4. An id of 0
    // would wrap round to a huge index.
    static GameObject* Node(WordProgressArrow* a, int id) { return a->ExercisesObjects[static_cast<size_t>(id - 1)].get(); }
    static bool Checked(WordProgressArrow* a, int id) {
        return Node(a, id)->GetComponent<WordProgressExercise>()->Check->activeSelf();
    }
    // The world point goes through the main camera because input is injected in screen
    // coordinates. Press and release fall in different frames, and the two frames after the
    // release let the click reach its target before the caller looks.
    void Tap(const vl::Vector3& world) {
        vl::Vector3 s = vl::Camera::main()->WorldToScreenPoint(world);
        vl::InputSystem::Current()->InjectMouseButton(0, true, {s.x, s.y});
        engine->StepFrames(2);
        vl::InputSystem::Current()->InjectMouseButton(0, false, {s.x, s.y});
        engine->StepFrames(2);
    }
    WordDataPtr word;
};
}  // namespace

// Follows one word through a whole cycle: paid, shown again unpaid, replayed, finished again and
// paid again. Times are asserted as pairs just before and just after the expected moment, so a
// later change of delay shows up on one side or the other.
TEST_F(CoinEconomy, AFinishedWordChecksItsNodesInTurnPaysOneCoinAndBringsTheRewardInFront) {
    word->FinishExercise("1", true);
    word->FinishExercise("5", true);
    int coins = kid->state->rewardGold;
    WordProgressArrow* arrow = Load();
    arrow->gameObject()->SetActive(true);
    // No time has been stepped since the activation, so the payment does not wait for the checks
    // to appear. The claimed mark beside it is what holds back a second coin for the same finish.
    EXPECT_EQ(kid->state->rewardGold, coins + 1);
    EXPECT_TRUE(word->isFinishedCoinAlreadyClaimed);
    EXPECT_FALSE(arrow->BackArrow->activeSelf()) << "the way on is the reward";
    // The clock reads 0.45, then 0.55, then 1.05 s after the activation. That places the check of
    // node 1 at about 0.5 s, and the check of node 5 and the reward at about 1 s.
    engine->StepSeconds(0.45);
    EXPECT_FALSE(Checked(arrow, 1));
    engine->StepSeconds(0.1);
    EXPECT_TRUE(Checked(arrow, 1));
    EXPECT_FALSE(Checked(arrow, 5));
    EXPECT_EQ(arrow->Reward(), nullptr);
    engine->StepSeconds(0.5);
    EXPECT_TRUE(Checked(arrow, 5));
    ASSERT_NE(arrow->Reward(), nullptr) << "at AppearanceDelay x 2 nodes";
    EXPECT_FLOAT_EQ(arrow->Reward()->transform()->position().z, -24.f);

    // Shown again: no coin, the replay button after the last check.
    arrow->gameObject()->SetActive(false);
    // Paying and showing hang on the activation, so the root has to be switched off before it is
    // switched on again.
    arrow->gameObject()->SetActive(true);
    EXPECT_EQ(kid->state->rewardGold, coins + 1);
    EXPECT_TRUE(arrow->BackArrow->activeSelf());
    // 1.45 s and then 1.55 s after the new activation put the replay button at about 1.5 s, half a
    // second beyond the time the second check took in the first showing.
    engine->StepSeconds(1.45);
    EXPECT_FALSE(arrow->ReplayButton->activeSelf());
    engine->StepSeconds(0.1);
    EXPECT_TRUE(arrow->ReplayButton->activeSelf());

    // Replay: the checks leave from the last node down, the play button ends on the first.
    arrow->OnReplayClick({});
    // The word stops being finished at the click itself, before a single check has left the
    // screen.
    EXPECT_FALSE(word->isFinished());
    engine->StepSeconds(0.55);
    EXPECT_TRUE(Checked(arrow, 1)) << "node 5 leaves first";
    // At 1.05 s after the click the play button already hangs under node 1 and the node can be
    // tapped. That the check marks are gone is asserted a second later, at 2.05 s, to leave them
    // time to leave.
    engine->StepSeconds(0.5);
    EXPECT_EQ(arrow->PlayButton->transform()->parent(), Node(arrow, 1)->transform());
    EXPECT_TRUE(arrow->PlayButton->activeSelf());
    EXPECT_TRUE(Node(arrow, 1)->GetComponent<vl::Collider>()->enabled());
    engine->StepSeconds(1);
    EXPECT_FALSE(Checked(arrow, 1));
    EXPECT_FALSE(Checked(arrow, 5));

    // Finished again, it pays again.
    word->FinishExercise("1", true);
    // A claimed word got no coin on its second showing, so the second coin below also proves that
    // the claim did not outlive the replay.
    word->FinishExercise("5", true);
    arrow->gameObject()->SetActive(false);
    arrow->gameObject()->SetActive(true);
    EXPECT_EQ(kid->state->rewardGold, coins + 2);
}

// Covers the layout for two nodes, one node and none, on one time line object. The order of the
// three cases counts, because the last one expects the arrow size that the two-node case left
// behind.
TEST_F(CoinEconomy, NodesStandAtTheirPlaceForOneOrTwoExercisesAndAWordWithoutOneKeepsTheArrow) {
    WordProgressArrow* arrow = Load();
    // The test's own sizes replace those of the scene, after the load and before the activation
    // that lays the nodes out, so each expected position can be worked out from these three lines.
    arrow->ElementsXOffset = 0.33f;
    arrow->ElementsXOffsetFromCenter = -0.23f;
    arrow->ArrowSize = {1.1f, 1.6f, 2.2f, 2.7f, 3.3f, 3.9f};
    word->validForEx5 = false;
    arrow->gameObject()->SetActive(true);
    EXPECT_NEAR(Node(arrow, 1)->transform()->localPosition().x, -0.23f, 1e-5);
    // With one node the node itself sits on the centre offset, -0.23. The coin stands 1.75 offsets
    // to its right (0.33 x 1.75 = 0.5775) and the replay button 1.8 offsets (0.33 x 1.8 = 0.594).
    EXPECT_NEAR(arrow->Coin->transform()->localPosition().x, -0.23f + 0.5775f, 1e-5);
    EXPECT_NEAR(arrow->ReplayButton->transform()->localPosition().x, -0.23f + 0.594f, 1e-5);
    // The arrow's size is picked by the number of nodes shown: one node takes the first entry,
    // 1.1, and two nodes take the second, 1.6.
    EXPECT_NEAR(arrow->Arrow->transform()->localScale().x, 1.1f, 1e-5);
    EXPECT_TRUE(arrow->BackArrow->activeSelf()) << "a word in progress keeps the way back";
    EXPECT_FALSE(arrow->ReplayButton->activeSelf());

    word->validForEx5 = true;
    arrow->gameObject()->SetActive(false);
    arrow->gameObject()->SetActive(true);
    // Two nodes share the offset around the centre, half of 0.33 on each side: -0.23 - 0.165 =
    // -0.395 for node 1 and -0.23 + 0.165 = -0.065 for node 5.
    EXPECT_NEAR(Node(arrow, 1)->transform()->localPosition().x, -0.23f - 0.165f, 1e-5);
    EXPECT_NEAR(Node(arrow, 5)->transform()->localPosition().x, -0.23f + 0.165f, 1e-5);
    EXPECT_NEAR(arrow->Arrow->transform()->localScale().x, 1.6f, 1e-5);
    EXPECT_TRUE(Node(arrow, 1)->GetComponent<vl::Collider>()->enabled()) << "only the first to-do node answers";
    EXPECT_FALSE(Node(arrow, 5)->GetComponent<vl::Collider>()->enabled());

    // No displayable exercise: finished by definition, paid once, the arrow as it was and no play button.
    word->validForEx1 = false;
    // With no exercise left to show there is nothing unfinished, so the word counts as finished
    // and earns its coin. No arrow size belongs to zero nodes, hence the 1.6 expected from the
    // case before.
    word->validForEx5 = false;
    int coins = kid->state->rewardGold;
    arrow->gameObject()->SetActive(false);
    arrow->gameObject()->SetActive(true);
    EXPECT_EQ(kid->state->rewardGold, coins + 1);
    EXPECT_NEAR(arrow->Arrow->transform()->localScale().x, 1.6f, 1e-5);
    EXPECT_FALSE(arrow->PlayButton->activeSelf());
    engine->StepSeconds(1);
    // A replay cannot make this word unfinished, as there is no exercise to do again. The two
    // seconds that follow give a misplaced play button time to turn up.
    arrow->OnReplayClick({});
    engine->StepSeconds(2);
    EXPECT_FALSE(arrow->PlayButton->activeSelf()) << "nothing to do after the replay: no play button";
    EXPECT_TRUE(arrow->Coin->activeSelf());
}

// The child is taken away after the load, so the scene is built normally and the activation alone
// has to cope with a missing child.
TEST_F(CoinEconomy, WithoutAChildAFinishedWordPaysNobodyAndANodeTapOpensItsExercise) {
    word->FinishExercise("1", true);
    word->FinishExercise("5", true);
    WordProgressArrow* arrow = Load();
    CurrentKidAccess::Override(nullptr);
    arrow->gameObject()->SetActive(true);
    EXPECT_TRUE(Log::Contains(vl::LogLevel::Warning, "WordProgressArrow :: no current child, no coin paid"));
    // The coin stays unclaimed when there is nobody to receive it, so the word can still pay
    // later.
    EXPECT_FALSE(word->isFinishedCoinAlreadyClaimed);
    EXPECT_TRUE(arrow->BackArrow->activeSelf());
    // Twice the second after which the reward came for a paid word, so its absence is not a matter
    // of waiting too briefly.
    engine->StepSeconds(2);
    EXPECT_EQ(arrow->Reward(), nullptr);
    arrow->OnReplayClick({});
    EXPECT_TRUE(word->isFinished()) << "a replay without a child changes nothing";
    CurrentKidAccess::Override(kid);

    // The handler gets the node it would get from a tap, which leaves the colliders out of this
    // test. The child is back by now, since the click reports to the account and opens an
    // exercise.
    arrow->OnExerciseClick(vl::Value(Node(arrow, 1)));
    EXPECT_EQ(AccountManager::Shared().openedGameFrom, "Store / Progression Scene");
    auto events = vl::Analytics::events();
    // The event ends with the same origin text that openedGameFrom holds, so renaming the origin
    // changes both expectations.
    EXPECT_NE(std::find(events.begin(), events.end(), "1 chat From Store / Progression Scene"), events.end());
    engine->StepSeconds(2);
    EXPECT_EQ(vl::SceneLoader::ActiveSceneName(), "SceneExercise1");
}

TEST_F(CoinEconomy, TheRewardsTapRingsTheCoinAndOpensTheStoreWithItsBannerOnce) {
    word->FinishExercise("1", true);
    word->FinishExercise("5", true);
    WordProgressArrow* arrow = Load();
    arrow->gameObject()->SetActive(true);
    // Past the 1 s at which the reward appears for two nodes. The assertion that follows guards
    // the tap, which goes through the reward's pointer.
    engine->StepSeconds(1.2);
    ASSERT_NE(arrow->Reward(), nullptr);
    Tap(arrow->Reward()->transform()->Find("Coin")->position());
    EXPECT_TRUE(arrow->Reward()->GetComponent<vl::Animation>()->IsPlaying("sequence2_gain_anim"));
    // Leaves time for the gain animation and the change of scene behind it. A missing coin sound
    // would show as a line in the log, not as a failed call.
    engine->StepSeconds(2.5);
    EXPECT_FALSE(Log::Contains("ui_coin_win doesn't exist"));
    EXPECT_EQ(vl::SceneLoader::ActiveSceneName(), "SceneStore");
    EXPECT_TRUE(Root("NewCoinBanner")->activeSelf()) << "arriving from the reward";
    EXPECT_FALSE(vl::Prefs::HasKey("storeMode"));
    // The store used up storeMode when it showed the banner, so a second load of the same scene
    // starts without the key and keeps the banner hidden.
    ASSERT_TRUE(engine->LoadScene("SceneStore"));
    engine->StepFrames(1);
    EXPECT_FALSE(Root("NewCoinBanner")->activeSelf()) << "shown once";
}

// The choice depends on the gender and the slot alone, so no scene or child is needed. An unknown
// name and a name for both genders give the same pair, a girl in slot 0 and a boy in slot 1, while
// a known gender fills both slots with its own picture.
TEST(CoinStore, TheFirstNameGetsTheGirlOrBoyPictureByTheNameBank) {
    Gender male = Gender::MALE, female = Gender::FEMELLE, both = Gender::BOTH;
    // Rows hold pointers so that a null can stand for a name the bank does not know, as distinct
    // from BOTH. The three locals exist to be pointed at.
    struct Row {
        const Gender* known;
        OverridePainting slot0, slot1;
    };
    for (Row r : {Row{nullptr, OverridePainting::OverrideGirl, OverridePainting::OverrideBoy},
                  Row{&male, OverridePainting::OverrideBoy, OverridePainting::OverrideBoy},
                  Row{&female, OverridePainting::OverrideGirl, OverridePainting::OverrideGirl},
                  Row{&both, OverridePainting::OverrideGirl, OverridePainting::OverrideBoy}}) {
        EXPECT_EQ(PaintingAvailable::FirstNamePainting(r.known, 0), r.slot0);
        EXPECT_EQ(PaintingAvailable::FirstNamePainting(r.known, 1), r.slot1);
    }
}

// The first name is the whole offer here, shown once as a girl and once as a boy, which is why the
// third painting is hidden. The tap has two effects that must stay separate: the gender is stored
// even with no coin, while the purchase needs one.
TEST_F(CoinEconomy, TheStoreOffersATrimmedFirstNameTwiceAndAPaintingTapSetsTheGenderEvenWithoutCoins) {
    kid->firstname = " Zorblax ";
    kid->state->HasBoughtFirstName = false;
    kid->state->rewardGold = 0;
    ASSERT_TRUE(engine->LoadScene("SceneStore"));
    engine->StepFrames(2);
    auto* boy = GameObject::Find("Wall")->transform()->Find("Painting1")->gameObject()->GetComponent<ScriptButtonPurchaseItem>();
    auto* girl = GameObject::Find("Wall")->transform()->Find("Painting0")->gameObject()->GetComponent<ScriptButtonPurchaseItem>();
    EXPECT_EQ(girl->overridePainting, OverridePainting::OverrideGirl);
    EXPECT_EQ(boy->overridePainting, OverridePainting::OverrideBoy);
    EXPECT_FALSE(GameObject::Find("Wall")->transform()->Find("Painting2")->gameObject()->activeSelf());
    boy->OnWordClick();
    EXPECT_EQ(kid->gender, "m");
    engine->StepSeconds(1);
    EXPECT_EQ(vl::SceneLoader::ActiveSceneName(), "SceneStore") << "no coin, no purchase";

    // The store is not loaded again: the same painting now lets the purchase through, so the coins
    // are read at the tap and not when the scene was built.
    kid->state->rewardGold = 1;
    boy->OnWordClick();
    ASSERT_NE(kid->state->currentPurchase, nullptr);
    engine->StepSeconds(1);
    EXPECT_EQ(vl::SceneLoader::ActiveSceneName(), "ScenePurchase");
}

// Goes through a purchase from the heap of coins to the opened time line. The seed makes the
// random heap the same on each run, which matters because one of its coins is later picked up by
// its position.
TEST_F(CoinEconomy, ThePurchaseLaysTheCoinsSpendsOneAndTheTimeLineWorksOnTheBoxedWord) {
    vl::Random::Seed(4);
    kid->state->rewardGold = 3;
    WordDataPtr record = wordfixture::Word("zèbre", "z", [](WordData& d) { d.validForEx1 = true; });
    db->words.push_back(record);
    kid->state->currentPurchase = record;
    ASSERT_TRUE(engine->LoadScene("ScenePurchase"));
    engine->StepFrames(3);
    GameObject* heap = GameObject::Find("GoldCoins");
    ASSERT_EQ(heap->transform()->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        vl::Vector3 p = heap->transform()->GetChild(i)->localPosition();
        // Each coin lies 0.1 nearer to the camera than the one before: 0, -0.1 and -0.2 for three
        // coins. The last child is thus the one on top, and the one the drag below takes.
        EXPECT_FLOAT_EQ(p.z, -0.1f * static_cast<float>(i));
        EXPECT_LE(std::abs(p.x), 0.9f);
        EXPECT_LE(std::abs(p.y), 0.9f);
    }
    auto* reg = GameObject::Find("Register")->GetComponent<ScriptCashRegisterManager>();
    reg->Validate();
    engine->StepSeconds(2);
    EXPECT_EQ(kid->state->rewardGold, 3) << "the lever is dead before a coin lies in the slot";

    // A coin into the slot, then the lever.
    GameObject* coin = heap->transform()->GetChild(2)->gameObject();
    Tap(coin->transform()->position());
    // Both ends of the drag are measured after the tap, so it starts from where the coin lies at
    // that moment.
    vl::Vector3 from = vl::Camera::main()->WorldToScreenPoint(coin->transform()->position());
    vl::Vector3 to = vl::Camera::main()->WorldToScreenPoint(reg->dropZone->transform()->position());
    auto& in = *vl::InputSystem::Current();
    in.InjectMouseButton(0, true, {from.x, from.y});
    engine->StepFrames(2);
    // Twenty moves of a twentieth of the way, one per frame, so the drag passes through the frames
    // as a finger would. k = 10 is halfway, and k = 20 lands exactly on the drop zone where the
    // button is released.
    for (int k = 1; k <= 20; ++k) {
        in.InjectMouseMove({from.x + (to.x - from.x) * k / 20.f, from.y + (to.y - from.y) * k / 20.f});
        engine->StepFrames(1);
    }
    in.InjectMouseButton(0, false, {to.x, to.y});
    engine->StepSeconds(1);
    // The lever works once the coin has settled. Without this stop, a failed drag would show up
    // further down as a puzzling lack of purchase.
    ASSERT_TRUE(reg->coinMoveFinished);
    int saves = CurrentKidAccess::SaveCount();
    reg->Validate();
    auto* manager = GameObject::Find("PurchaseManager")->GetComponent<ScriptPurchaseManager>();
    // Times run from the lever: validated between 0.9 and 1.0 s, the time line shown between 1.45
    // and 1.55 s.
    engine->StepSeconds(0.9);
    EXPECT_FALSE(manager->validated()) << "not before the drawer has closed";
    engine->StepSeconds(0.1);
    EXPECT_TRUE(manager->validated());
    EXPECT_FALSE(manager->WordTimeLine->activeSelf());
    engine->StepSeconds(0.45);
    EXPECT_FALSE(manager->WordTimeLine->activeSelf());
    engine->StepSeconds(0.1);
    EXPECT_TRUE(manager->WordTimeLine->activeSelf()) << "0.55 s after the drawer closed";
    EXPECT_TRUE(vl::Tween::IsTweening(manager->BackGround.get())) << "while the background still fades";
    EXPECT_EQ(kid->state->rewardGold, 2);
    EXPECT_GT(CurrentKidAccess::SaveCount(), saves);
    WordDataPtr boxed = kid->state->GetWordStatus("zèbre");
    ASSERT_NE(boxed, nullptr);
    // The database record and the box entry are two objects, so progress written to the record
    // would not reach the child's box. That is why the selected word has to be the boxed one.
    EXPECT_NE(boxed, record) << "the box keeps a copy";
    EXPECT_EQ(words->wordSelected(), boxed) << "the time line and the exercises work on the box entry";
    EXPECT_FALSE(heap->transform()->GetChild(0)->gameObject()->GetComponent<ScriptDragAndDrop>()->draggable);
    EXPECT_FALSE(manager->BackArrow->activeSelf());
    const auto& metrics = TovrinAnalytics::SentMetricsForTests();
    ASSERT_FALSE(metrics.empty());
    EXPECT_EQ(metrics.back().index, 15);
}

// The manager is validated directly, without coin or lever, so the results can be read without
// stepping the clock. HasPlayedEndGame starts as true so that its reset by the last purchase can
// be seen.
TEST_F(CoinEconomy, BuyingTheTrimmedFirstNameMarksItBoughtAndTheLastWordOfTheOfferEndsTheGame) {
    kid->firstname = " Léa ";
    kid->state->HasPlayedEndGame = true;
    auto name = std::make_shared<WordData>();
    name->word = "Léa";
    name->firstName = true;
    kid->state->currentPurchase = name;
    kid->gender = "f";
    ASSERT_TRUE(engine->LoadScene("ScenePurchase"));
    engine->StepFrames(2);
    auto* picture = Root("Painting")->transform()->Find("Picture")->gameObject()->GetComponent<vl::Renderer>();
    EXPECT_EQ(picture->material()->mainTexture(), ContentManager::Shared().Load<vl::Texture>("default_girl"))
        << "the first name stored with spaces still gets the child's picture";
    GameObject::Find("PurchaseManager")->GetComponent<ScriptPurchaseManager>()->Validate();
    EXPECT_TRUE(kid->state->HasBoughtFirstName);
    ASSERT_NE(kid->state->GetWordStatus("Léa"), nullptr);
    // A precondition of the check below: the end sequence is due because this purchase left
    // nothing to offer.
    ASSERT_TRUE(words->GetWordsStore().empty()) << "every word of the database is boxed";
    EXPECT_FALSE(kid->state->HasPlayedEndGame) << "the garden plays its end-of-words sequence next";
}

TEST_F(CoinEconomy, AnEmptyOfferHidesEveryPainting) {
    // The child already owns the database's words, so marking the first name as bought takes away
    // the last thing the store could offer.
    kid->state->HasBoughtFirstName = true;
    ASSERT_TRUE(words->GetWordsStore().empty());
    ASSERT_TRUE(engine->LoadScene("SceneStore"));
    engine->StepFrames(2);
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(Root("Wall")->transform()->Find("Painting" + std::to_string(i))->gameObject()->activeSelf()) << i;
}

// The shop is laid out on 16:10: its wall, floor and awning must reach the
// sides of a 16:9 screen and the awning the top of a 5:4 one (the camera
// shows more above there), never the camera's background beside or above.
TEST_F(CoinEconomy, TheShopsWallAndAwningReachEveryScreensEdges) {
    // The layout is 5 units high from the centre and 5 x 1.6 = 8 wide. A 16:9 screen keeps the
    // height and shows 5 x 16 / 9 = 8.89 to each side; a 5:4 screen keeps the width and shows 8 /
    // 1.25 = 6.4 upwards.
    const float halfWidth = 5.f * 16 / 9, halfHeight = 5.f * 1.6f / 1.25f;
    for (const char* scene : {"SceneStore", "ScenePurchase"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(engine->LoadScene(scene));
        engine->StepFrames(1);
        // Left and right widen to the outermost stripes, while the top starts high and drops to
        // the lowest stripe top, so the shortest stripe decides. If no stripe were found, left and
        // right would stay at 0 and fail the width checks.
        float awningLeft = 0, awningRight = 0, awningTop = 100;
        for (GameObject* go : GameObject::AllObjects(true)) {
            const auto* r = go->GetComponent<vl::SpriteRenderer>();
            if (!r) continue;
            const vl::Vector3 p = go->transform()->position();
            const std::string& name = go->name();
            if (name == "WallPaper" || name == "Floor" || name == "Skirting") {
                // These pieces must each span the screen alone: one centred on x = 0 needs a width
                // of at least 17.78.
                EXPECT_LE(p.x - r->size.x / 2, -halfWidth) << name;
                EXPECT_GE(p.x + r->size.x / 2, halfWidth) << name;
            } else if (name.rfind("Stripe", 0) == 0) {
                awningLeft = std::min(awningLeft, p.x - r->size.x / 2);
                awningRight = std::max(awningRight, p.x + r->size.x / 2);
                awningTop = std::min(awningTop, p.y + r->size.y / 2);
            }
        }
        EXPECT_LE(awningLeft, -halfWidth);
        EXPECT_GE(awningRight, halfWidth);
        EXPECT_GE(awningTop, halfHeight);
    }
}
