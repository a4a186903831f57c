#include "world/GardenFixture.h"

#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "world/AnimTrigger.h"
#include "world/MenuKidUpdate.h"

using namespace vl;

VL_COMPONENT(NotEnoughCoinsProbe)

namespace {
// Null while no garden is loaded; the beaver test relies on that to load the scene only once.
MenuKidUpdate* Menu() { return GameObject::FindObjectOfType<MenuKidUpdate>(); }
bool ColliderOn(GameObject* go) { return go->GetComponent<Collider>()->enabled(); }
// Compares whole log lines, so another scene whose name merely begins the same is not counted. A
// first load followed by one reload gives 2.
int Loads(const std::string& scene) {
    int n = 0;
    for (const auto& l : Log::History())
        if (l.text == "Engine :: loaded scene " + scene) ++n;
    return n;
}
}  // namespace

class Garden : public GardenTest {};

TEST_F(Garden, AnEmptyWordBoxKeepsEveryNodeAsleepAndTheChestClosed) {
    Box(0);
    LoadGarden();
    for (int i = 1; i <= 6; ++i) {
        EXPECT_TRUE(Node(i)->locked) << i;
        EXPECT_TRUE(Node(i)->closed) << i;
    }
    EXPECT_TRUE(Node(7)->locked) << "the reading beaver";
    EXPECT_TRUE(At("World", "Chest/ChestClose")->activeSelf());
    EXPECT_FALSE(At("World", "Chest/ChestOpen")->activeSelf());
    EXPECT_FALSE(ColliderOn(At("World", "Chest")));
    EXPECT_EQ(At("World", "Chest/ChestOpen/Count")->GetComponent<TextMesh>()->text, "");
    EXPECT_FALSE(At("World", "MoleSpot")->activeSelf()) << "the mole waits for a bought word";
    // A true lastState means asleep here: the tests below wake the node and see it turn false.
    EXPECT_FALSE(Node(1)->gameObject()->GetComponentInChildren<AnimTrigger>()->lastState == false);
}

// Both sides of the limit: 9 bought and 5 gifts put 14 words in the chest yet leave node 7 locked,
// while 10 bought words without a gift open it.
TEST_F(Garden, TheBeaverReadsFromTenBoughtWordsGiftsLeftOut) {
    struct Row {
        int bought, gifts;
        bool locked;
    };
    for (Row r : {Row{9, 5, true}, Row{10, 0, false}}) {
        Box(r.bought, r.gifts);
        // Only the first row loads the garden. The second refreshes the same scene, so it also
        // proves that a node can go from locked to open without a reload.
        if (!Menu()) LoadGarden();
        Menu()->UpdateMenu(false);
        EXPECT_EQ(Node(7)->locked, r.locked) << r.bought;
        EXPECT_EQ(Node(7)->closed, r.locked) << r.bought;
        EXPECT_TRUE(At("World", "MoleSpot")->activeSelf());
        EXPECT_TRUE(At("World", "Chest/ChestOpen")->activeSelf());
        EXPECT_EQ(At("World", "Chest/ChestOpen/Count")->GetComponent<TextMesh>()->text,
                  std::to_string(r.bought + r.gifts)) << "gifts count in the chest";
    }
    EXPECT_FALSE(Node(1)->locked) << "exercise 1 opens with a word in the box";
}

TEST_F(Garden, TheMailboxOpensForItsLettersAndStandsShutWithoutThem) {
    Box(1);
    Letters(3);
    LoadGarden();
    GameObject* mail = At("World", "MailBox");
    auto* clips = mail->GetComponent<Animation>();
    EXPECT_EQ(At("World", "MailBox/Bubble/Count")->GetComponent<TextMesh>()->text, "3");
    EXPECT_TRUE(ColliderOn(mail));
    EXPECT_TRUE(clips->IsPlaying("mailbox_open"));
    // Long enough for the opening clip to end and the queued standing clip to take over.
    engine->StepSeconds(0.7);
    EXPECT_TRUE(clips->IsPlaying("mailbox_open_stand")) << "queued after the opening";

    // The letters go while the mailbox stands open, so this refresh has to shut it again, not just
    // leave it shut. The pose is checked only after 1.5 s, which gives the clips time to settle.
    Letters(0);
    Menu()->UpdateMenu(false);
    engine->StepSeconds(1.5);
    EXPECT_EQ(At("World", "MailBox/Bubble/Count")->GetComponent<TextMesh>()->text, "0");
    EXPECT_FALSE(ColliderOn(mail));
    EXPECT_TRUE(clips->IsPlaying("mailbox_stand"));
}

TEST_F(Garden, AnEmptyStoreIsBoardedUpAndItsEndPlaysOnceThenTheGardenReloads) {
    // Boxes all 14 words, the 12 of the fixture plus mum and dad. Box adds a number to a name only
    // past the end of the database, so these copies keep their exact names and the store finds
    // nothing left to sell.
    EmptyStore();
    ASSERT_TRUE(words->GetWordsStore().empty());
    // Set before the load, because the refresh done by the load would otherwise start the end
    // sequence at once.
    kid->state->HasPlayedEndGame = true;
    LoadGarden();
    EXPECT_TRUE(At("World", "ShopDoor/ClosedBoard")->activeSelf());
    EXPECT_TRUE(Node(0)->closed);
    EXPECT_FALSE(At("World", "ShopDoor")->GetComponent<Animation>()->isPlaying());
    EXPECT_EQ(GameObject::Find("GameOver(Clone)"), nullptr) << "no end sequence once played";

    // Clearing the flag and refreshing starts the sequence in the garden already on screen. The
    // refresh sets the flag again itself, which is what keeps the reloaded garden from playing the
    // end a second time.
    kid->state->HasPlayedEndGame = false;
    Menu()->UpdateMenu(false);
    EXPECT_TRUE(kid->state->HasPlayedEndGame);
    GameObject* over = GameObject::Find("GameOver(Clone)");
    ASSERT_NE(over, nullptr);
    EXPECT_FALSE(At("UI", "ArrowLeft")->activeSelf()) << "the garden's objects step aside";
    EXPECT_FLOAT_EQ(At("Garden", "Scene")->GetComponent<AudioSource>()->volume, 0.3f);
    // Read now, because the reload below takes the object and its clip away. The reload waits for
    // the voice to end, so the step is the clip's length plus a second for the load.
    float voice = over->GetComponent<AudioSource>()->clip->length();
    ASSERT_GT(voice, 0.f);
    engine->StepSeconds(voice + 1.0);
    // One load from LoadGarden and one from the end sequence.
    EXPECT_EQ(Loads("SceneMenu"), 2);
    EXPECT_EQ(LastTransition(), TransitionType::NONE);
    EXPECT_EQ(GameObject::Find("GameOver(Clone)"), nullptr) << "played once";
    EXPECT_TRUE(At("World", "ShopDoor/ClosedBoard")->activeSelf());
}

TEST_F(Garden, TheRefreshWritesTheSignInAndLanguageDimensions) {
    Box(1);
    LoadGarden();
    auto& dims = TovrinAnalytics::Shared().analyticsDimensions;
    // Loading has already refreshed once, so the marks make sure the values read below come from
    // this refresh. dims is a reference to the shared instance's own store, so the new values show
    // through it.
    dims[3] = dims[4] = "?";
    Menu()->UpdateMenu(true);
    EXPECT_EQ(dims[3], "False");
    EXPECT_EQ(dims[4], AccountManager::Language());
}

TEST_F(Garden, ARefreshFromASyncUnlocksAtOnceButWakesNoDecor) {
    Box(0);
    LoadGarden();
    engine->StepSeconds(1);
    auto* trigger = Node(1)->gameObject()->GetComponentInChildren<AnimTrigger>();
    // The node must be asleep first, or the check after the sync would prove nothing about waking.
    ASSERT_TRUE(trigger->lastState);
    Box(1);
    // With true the refresh changes the locks but leaves the decor alone; the later call with
    // false also wakes it.
    Menu()->UpdateMenu(true);
    EXPECT_FALSE(Node(1)->locked);
    engine->StepSeconds(1);
    EXPECT_TRUE(trigger->lastState) << "still asleep until the camera comes or a full refresh";
    Menu()->UpdateMenu(false);
    engine->StepSeconds(1);
    EXPECT_FALSE(trigger->lastState);
    EXPECT_TRUE(At("World", "Cam Pos 1/SceneExercise1")->GetComponent<Animation>()->IsPlaying("node_awake"));
}

TEST_F(Garden, TheCameraWakesANodeThatOpenedWhileItWasAway) {
    Box(0);
    LoadGarden();
    engine->StepSeconds(1);
    auto* trigger = Node(1)->gameObject()->GetComponentInChildren<AnimTrigger>();
    Box(1);
    // Unlocks the node without waking it, so the wake-up seen below can only come from the
    // camera's move.
    Menu()->UpdateMenu(true);
    // The stops lie 14 units apart along x: 14 is node 1, and the tests below use 56 for node 4
    // and 70 for node 5.
    GameObject::Find("Camera")->transform()->SetPosition({14, 0, -10});
    engine->StepSeconds(1);
    EXPECT_FALSE(trigger->lastState);
    EXPECT_TRUE(Log::Contains("-=-=-=-=-==-== Play Anim =-=-=--=-==-=="));
}

TEST_F(Garden, TappingTheFourthNodeSendsItsMetricClearsTheWordAndOpensItWithTheFullTransition) {
    Box(1);
    LoadGarden();
    // One bought word does not open node 4, so its locks are lifted by hand. This has to follow
    // the load, whose refresh sets them.
    Node(4)->locked = Node(4)->closed = false;
    // A word is selected first so that the null checked below shows that the tap cleared it.
    words->SetWordSelected(db->words[0]);
    GameObject* node = At("World", "Cam Pos 4/SceneExercise4");
    // The camera moves before the tap because TapWorld turns the world point into a screen point
    // through the camera's current position.
    GameObject::Find("Camera")->transform()->SetPosition({56, 0, -10});
    engine->StepFrames(1);
    TapWorld(node->transform()->position());
    ASSERT_EQ(TovrinAnalytics::SentMetricsForTests().size(), 1u);
    // Eight plus the exercise number: 8 + 4 = 12.
    EXPECT_EQ(TovrinAnalytics::SentMetricsForTests()[0].index, 12);
    EXPECT_EQ(TovrinAnalytics::SentMetricsForTests()[0].value, 1);
    EXPECT_EQ(words->wordSelected(), nullptr);
    EXPECT_EQ(LastTransition(), TransitionType::IN_OUT);
    engine->StepSeconds(2);
    EXPECT_EQ(SceneLoader::ActiveSceneName(), "SceneExercise4");
}

// Goes through three states: locked but not closed sends the message once; locked and closed, then
// closed alone, send nothing. The count therefore stays at 1, and no state opens the scene or
// sends a metric.
TEST_F(Garden, ALockedNodeAsksForCoinsUnlessItIsAlsoClosed) {
    Box(0);
    LoadGarden();
    // Levels is part of the garden scene, so the probe can be attached only after the load.
    auto* probe = At("Garden", "Levels")->AddComponent<NotEnoughCoinsProbe>();
    Node(2)->locked = true;
    Node(2)->closed = false;
    Node(2)->OpenLevel();
    EXPECT_EQ(probe->calls, 1);
    Node(2)->closed = true;
    Node(2)->OpenLevel();
    Node(2)->locked = false;
    Node(2)->OpenLevel();
    EXPECT_EQ(probe->calls, 1);
    // Gives a scene change started by mistake the time to show before the active scene is checked.
    engine->StepSeconds(1);
    EXPECT_EQ(SceneLoader::ActiveSceneName(), "SceneMenu");
    EXPECT_TRUE(TovrinAnalytics::SentMetricsForTests().empty());
}

TEST_F(Garden, AnExerciseSceneWithoutItsNumberStillOpensWithoutAMetric) {
    Box(1);
    LoadGarden();
    // The name keeps the usual beginning but ends in a word instead of a number. Only the metric
    // depends on that number, so the scene still opens.
    Node(1)->scene = "SceneExerciseBonus";
    Node(1)->locked = Node(1)->closed = false;
    Node(1)->OpenLevel();
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no exercise number in SceneExerciseBonus, metric skipped"));
    EXPECT_TRUE(TovrinAnalytics::SentMetricsForTests().empty());
    engine->StepSeconds(2);
    EXPECT_EQ(SceneLoader::ActiveSceneName(), "SceneExerciseBonus");
}

// Needs no engine, as ExerciseMetric is static and works on the name alone. Everything after
// "SceneExercise" has to be digits: "12" gives 8 + 12 = 20, while an empty end, "4b", "+4" and "
// 4" are refused, though a lenient number parser would accept some of them.
TEST(GardenNode, TheExerciseMetricIsEightPlusTheNumberAfterTheSceneName) {
    struct Row {
        const char* scene;
        bool ok;
        int metric;
    };
    for (Row r : {Row{"SceneExercise1", true, 9}, Row{"SceneExercise6", true, 14}, Row{"SceneExercise12", true, 20},
                  Row{"SceneExercise", false, 0}, Row{"SceneExercise4b", false, 0}, Row{"SceneExercise+4", false, 0},
                  Row{"SceneExercise 4", false, 0}}) {
        int metric = 0;
        EXPECT_EQ(ScriptMenuExerciseLock::ExerciseMetric(r.scene, metric), r.ok) << r.scene;
        // The metric is compared only on success; for a refused name its value is left open.
        if (r.ok) EXPECT_EQ(metric, r.metric) << r.scene;
    }
}

class GardenOutOfBuild : public GardenTest {
protected:
    bool scenesInBuild() const override { return false; }
};

TEST_F(GardenOutOfBuild, NodesOfMissingScenesStayLockedAndTheirTapsOnlyLog) {
    // Twelve bought words pass the ten that node 7 asks for, so a lock on it could not come from
    // the word count.
    Box(12);
    Letters(1);
    LoadGarden();
    auto* probe = At("Garden", "Levels")->AddComponent<NotEnoughCoinsProbe>();
    // Exercises 1 to 6, tracing, the store and the sentence book are part of the build itself;
    // every other node's scene is missing (and those of the build wait for the exercises before them).
    for (int i = 2; i <= 6; ++i) {
        EXPECT_TRUE(Node(i)->locked) << i;
        if (i != 6) EXPECT_TRUE(Node(i)->closed) << i;
    }
    EXPECT_FALSE(Log::Contains("SceneExercise6 is not in this build")) << "exercise 6 waits for exercise 5, not for its scene";
    EXPECT_FALSE(Node(7)->locked) << "the reading beaver opens the sentence book from ten bought words";
    EXPECT_FALSE(Log::Contains("SceneSentenceBook is not in this build"));
    EXPECT_FALSE(Log::Contains("MenuKidUpdate :: UpdateMenu :: SceneStore is not in this build"))
        << "the store is part of the build";
    EXPECT_TRUE(At("World", "Chest/ChestOpen")->activeSelf()) << "the word bank is part of the build";
    EXPECT_FALSE(At("World", "MoleSpot/Sign/Lock")->activeSelf()) << "tracing is part of the build";

    GameObject::Find("Camera")->transform()->SetPosition({70, 0, -10});
    engine->StepFrames(1);
    // Every exercise is in the build now: a node is pointed at a scene that is not.
    Node(5)->scene = "SceneNotInThisBuild";
    // Node 5 is still locked and closed at this tap, yet the log names the scene: the check for
    // the build comes before the locks, and so no coins message is sent.
    TapWorld(At("World", "Cam Pos 5/SceneExercise5")->transform()->position());
    EXPECT_TRUE(Log::Contains("ScriptMenuExerciseLock :: OpenLevel :: SceneNotInThisBuild is not in this build"));
    // With the locks lifted, only the scene's absence from the build can still keep the node from
    // opening.
    Node(5)->locked = false;
    Node(5)->closed = false;
    Node(5)->OpenLevel();
    engine->StepSeconds(2);
    EXPECT_EQ(probe->calls, 0);
    EXPECT_TRUE(TovrinAnalytics::SentMetricsForTests().empty());
    EXPECT_EQ(SceneLoader::ActiveSceneName(), "SceneMenu");
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "couldn't be loaded"));
}

TEST_F(GardenOutOfBuild, TheSyllableNodeWakesOnceExerciseFourIsDoneAndOpensExerciseFive) {
    Box(4);
    // Progress is recorded before the load, whose refresh reads it to open node 5.
    for (const char* done : {"1", "2", "3", "4"}) kid->state->CompleteExercise(done, nullptr);
    LoadGarden();
    EXPECT_FALSE(Node(5)->locked);
    EXPECT_FALSE(Node(5)->closed);
    EXPECT_FALSE(Log::Contains("MenuKidUpdate :: UpdateMenu :: SceneExercise5 is not in this build"));
    EXPECT_TRUE(Node(2)->locked) << "open by progress, but its scene is not in the build";
    Node(5)->OpenLevel();
    engine->StepSeconds(2);
    EXPECT_EQ(SceneLoader::ActiveSceneName(), "SceneExercise5");
}

TEST_F(Garden, AnEndOfWordsObjectWithoutItsVoiceReloadsTheGardenAtOnce) {
    // Stands in for the real prefab with an object that has a name and no audio source. It is
    // registered before the load, since that load's refresh creates the object.
    Resources::Register("Prefabs/GameOver", Template::FromJson({{"name", "GameOver"}}, "GameOver without voice"));
    EmptyStore();
    kid->state->HasPlayedEndGame = false;
    LoadGarden();
    // A few frames are enough, because without a clip there is no length to wait for.
    engine->StepFrames(3);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "MenuKidUpdate :: EndGameOver :: the end-of-words object has no clip, no wait"));
    EXPECT_EQ(Loads("SceneMenu"), 2);
    Resources::UnloadAll();
}

// A 5:4 screen (the squarest the game meets) shows more above and below the
// laid-out height: the child's name sign stays at the top edge with the
// parents' button, and the grass reaches the bottom of the view.
using GardenOnASquarerScreen = OnScreenOf<GardenTest, 1280, 1024>;

TEST_F(GardenOnASquarerScreen, TheNameSignKeepsToTheTopAndTheGrassToTheBottom) {
    LoadGarden();
    // Gives the bottom and top edges in the UI root's own units, so objects under different
    // parents can be compared. The position is taken as the sprite's middle, with half the height
    // on either side.
    auto edgesOf = [](GameObject* go) {
        const auto* s = go->GetComponent<UISprite>();
        const Vector3 p = UIRoot::Find(go)->transform()->InverseTransformPoint(go->transform()->position());
        return std::pair{p.y - s->height / 2.f, p.y + s->height / 2.f};
    };
    GameObject* ui = GameObject::Find("UI");
    const float top = ui->GetComponent<UIRoot>()->virtualSize().y / 2;
    // Makes sure the screen really shows extra height; otherwise a sign left at its laid-out place
    // could pass.
    ASSERT_GT(top, 450.f);
    const auto [signBottom, signTop] = edgesOf(At("UI", "FirstNameSign/Board"));
    const auto [parentsBottom, parentsTop] = edgesOf(At("ParentsUI", "DashboardButton"));
    EXPECT_NEAR(signTop, top - 17, 1.f);
    EXPECT_LE(parentsTop, top);
    // Half the difference of the two sums is the distance between the middles. Edges 440 and 500
    // against 450 and 496 give |940 - 946| / 2 = 3, which counts as one row.
    EXPECT_LT(std::abs((signTop + signBottom) - (parentsTop + parentsBottom)) / 2, 10.f) << "one row along the top";

    const float viewBottom = Camera::main()->ViewportToWorldPoint({0.5f, 0, 10}).y;
    // Keeps the lowest bottom edge of the grass sprites found; a name that is absent is skipped.
    // With neither present it stays 0, so the view's bottom would have to be at or above 0 to
    // pass.
    float groundBottom = 0;
    for (const char* name : {"Grass", "GrassBelow"})
        if (GameObject* g = At("World", std::string("Backdrop/") + name)) {
            const auto* r = g->GetComponent<SpriteRenderer>();
            groundBottom = std::min(groundBottom, g->transform()->position().y - r->size.y / 2);
        }
    EXPECT_LE(groundBottom, viewBottom);
}
