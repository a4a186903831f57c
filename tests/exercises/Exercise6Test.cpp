// Exercise 6 on its real scene and templates, over a small word database:
// the chunks and the sign, the caterpillar, each level's right and wrong
// drops, the climb, and a word box too small for three words a level.
#include <gtest/gtest.h>

#include <algorithm>

#include "exercises/ex6/Caterpillar.h"
#include "exercises/ex6/Exercise6Level1.h"
#include "exercises/ex6/Exercise6Level2.h"
#include "exercises/ex6/Exercise6Level3.h"
#include "exercises/ex6/Exercise6Manager.h"
#include "interaction/ScenarioPlayer.h"
#include "interaction/ScenarioProvider.h"
#include "interaction/ScriptDragAndDrop.h"
#include "interaction/ScriptDropZone.h"
#include "interaction/ScriptHandleWordData.h"
#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "learner/WordFixture.h"
#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/device/Analytics.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Resources.h"
#include "server/ScriptEventTracker.h"
#include "server/TovrinAnalytics.h"
#include "support/ContentFixture.h"

namespace {
// Matches a fragment anywhere inside a kept log line, so callers pass just the stable part of a
// message. It is used both to demand a message and, negated, to prove that none was written.
bool Logged(const std::string& what) {
    for (const auto& l : vl::Log::History())
        if (l.text.find(what) != std::string::npos) return true;
    return false;
}
}  // namespace

// Shared ground for the scene tests. Words() must run before Load(), because it installs the word
// provider and the selected word that the scene starts with. Manager(), Level() and the play
// helpers need a loaded scene, since they look up its objects.
class Exercise6 : public ContentEngineTest {
protected:
    // Filled by Words(), which appends. A test that wants a second, different set of words must
    // put in a fresh database and a fresh kid first.
    std::shared_ptr<WordDB> db = std::make_shared<WordDB>();
    KidDataPtr kid = std::make_shared<KidData>();
    // Null until Words() has run. It is a borrowed pointer to the shared provider, which TearDown
    // resets, so it is never deleted here.
    WordProvider* words = nullptr;

    // The analytics, trackers and scenario provider are reached through static calls and outlive a
    // single test. Without these resets, exact counts such as "one kept event" could include what
    // an earlier test left behind.
    void SetUp() override {
        ContentEngineTest::SetUp();
        vl::Analytics::Clear();
        ScriptEventTracker::ClearForTests();
        TovrinAnalytics::ResetForTests();
        ScenarioProvider::ResetForTests();
        kid->firstname = "Léa";
        CurrentKidAccess::Override(kid);
    }
    // The overrides of kid and words are taken away before the base class shuts its part down, the
    // reverse of the order in which they were set up.
    void TearDown() override {
        CurrentKidAccess::ClearOverride();
        WordProvider::ResetShared();
        ContentEngineTest::TearDown();
    }
    // `box` in the child's box and the database, `others` in the database only.
    void Words(std::initializer_list<const char*> box, std::initializer_list<const char*> others) {
        // Both lists get words valid for exercises 2 and 6. The box receives its own copy, so
        // progress marked on the child's word, such as finishedEx6, does not alter the database
        // entry. The second argument takes one byte of the word, so words passed here must begin
        // with an unaccented letter.
        auto add = [&](const char* w, bool inBox) {
            auto word = wordfixture::Word(w, std::string(1, w[0]), [](WordData& d) { d.validForEx2 = d.validForEx6 = true; });
            db->words.push_back(word);
            if (inBox) kid->state->WordBox().push_back(std::make_shared<WordData>(*word));
        };
        for (const char* w : box) add(w, true);
        for (const char* w : others) add(w, false);
        words = WordProvider::UseShared(db);
        // The first box word becomes the selected one, so the box must not be empty. Tests that
        // list moto first count on it being the first word asked.
        words->SetWordSelected(kid->state->WordBox()[0]);
    }
    // A failed assertion here leaves just this helper, not the test that called it. The two frames
    // let the loaded scene set itself up before a test reads it.
    void Load() {
        bool ok = engine->LoadScene("SceneExercise6");
        // Reports the log history as failures before the fatal assertion below, so that a scene
        // that will not load also shows why.
        if (!ok)
            for (const auto& l : vl::Log::History()) ADD_FAILURE() << l.text;
        ASSERT_TRUE(ok);
        engine->StepFrames(2);
    }
    // Looked up afresh at each call, so a scene loaded again within one test yields its own
    // manager and not a stale pointer.
    Exercise6Manager* Manager() { return vl::GameObject::Find("GameManager")->GetComponent<Exercise6Manager>(); }
    template <class L>
    L* Level() {
        // Gives null when there is no current level or when it does not carry an L. Asked() and
        // PlayLevelRight() rely on this to find out which of the three levels is running.
        vl::GameObject* level = Manager()->CurrentLevel();
        return level ? level->GetComponent<L>() : nullptr;
    }
    // On a leaf the word data holds a chunk and not a whole word: for moto the leaf reads "o".
    static std::string Chunk(vl::GameObject* leaf) { return leaf->GetComponent<ScriptHandleWordData>()->wordData->Text(); }
    // The leaf lands on the caterpillar as a real drop does: linked, then the zone's function.
    static void Drop(vl::GameObject* leaf, Caterpillar* c) {
        // No pointer movement is simulated. The two assertions stand for what a real drop needs, a
        // zone that is switched on and holds nothing, so a leaf left linked by an earlier drop is
        // caught here.
        auto* zone = c->GetComponent<ScriptDropZone>();
        ASSERT_TRUE(zone->enabled());
        ASSERT_EQ(zone->GetObjectLinked(), nullptr);
        // Linking comes first because the message carries the caterpillar and not the leaf. A
        // handler that asks the zone what was dropped must already find the leaf there.
        zone->LinkObject(leaf->GetComponent<ScriptDragAndDrop>());
        zone->target->SendMessage(zone->functionOnDrop, vl::Value(c->gameObject()));
    }
    // In level one right and wrong are settled before the drop: each zone names the function it
    // will call. This returns the first caterpillar routed to that function, or null if there is
    // none.
    static Caterpillar* Routed(Exercise6Level1* level, const char* function) {
        for (auto& c : level->Caterpillars)
            if (c->GetComponent<ScriptDropZone>()->functionOnDrop == function) return c.get();
        return nullptr;
    }
    // Counts the caterpillars that accept the leaf by adding up the comparisons as 0 or 1. A
    // playable word must give exactly 1.
    static int Routed(Exercise6Level1* level) {
        int n = 0;
        for (auto& c : level->Caterpillars) n += c->GetComponent<ScriptDropZone>()->functionOnDrop == "OnGoodDrop";
        return n;
    }
    // Null when no level is running. The word is returned as a shared pointer, so callers can
    // notice a change of word by comparing pointers, even if two words had the same text.
    WordDataPtr Asked() {
        if (auto* l1 = Level<Exercise6Level1>()) return l1->currentWord;
        if (auto* l2 = Level<Exercise6Level2>()) return l2->currentWord;
        if (auto* l3 = Level<Exercise6Level3>()) return l3->CurrentWord;
        return nullptr;
    }
    // Plays every word of the current level right and waits for the next level (or the end).
    void PlayLevelRight() {
        GameManager* m = Manager();
        // The starting index is the reference for "this level is over": either the manager has
        // moved to another index or the exercise has ended.
        const int index = m->Index();
        // Four rounds is one more than the three words a full level asks. A level that never moves
        // on therefore fails at the assertion after the loops instead of hanging the run.
        for (int guard = 0; guard < 4 && m->Index() == index && !m->Ended(); ++guard) {
            if (auto* l1 = Level<Exercise6Level1>()) {
                ASSERT_EQ(Routed(l1), 1);
                Drop(l1->Leaf.get(), Routed(l1, "OnGoodDrop"));
            } else if (auto* l2 = Level<Exercise6Level2>()) {
                // Level two has a caterpillar for the word being asked, picked by index. It must
                // already be visible, which also shows that the previous word's wait was long
                // enough.
                Caterpillar* c = l2->caterpillars[static_cast<size_t>(l2->indexCurrentWord)].get();
                ASSERT_TRUE(c->gameObject()->activeSelf());
                // The leaf is chosen by its text and not by its word, since several words can
                // share a chunk: with one letter in the second chunk, mur and lune both need "u",
                // and either leaf will do.
                auto leaf = std::find_if(l2->Leafs.begin(), l2->Leafs.end(), [&](auto& l) {
                    return Chunk(l.get()) == Exercise6LevelManager::GetSecondChunk(l2->currentWord->Text());
                });
                ASSERT_NE(leaf, l2->Leafs.end());
                Drop(leaf->get(), c);
            } else if (auto* l3 = Level<Exercise6Level3>()) {
                // Level three leaves both sides open, so the caterpillar is found by the first
                // chunk and the leaf by the second: for moto, "m" and "o".
                const std::string w = l3->CurrentWord->Text();
                auto c = std::find_if(l3->Caterpillars.begin(), l3->Caterpillars.end(),
                                      [&](auto& x) { return x->Text == Exercise6LevelManager::GetFirstChunk(w); });
                auto leaf = std::find_if(l3->Leafs.begin(), l3->Leafs.end(),
                                         [&](auto& l) { return Chunk(l.get()) == Exercise6LevelManager::GetSecondChunk(w); });
                ASSERT_NE(c, l3->Caterpillars.end()) << w << " " << l3->Caterpillars.size() << " " << l3->Caterpillars[0]->Text;
                ASSERT_NE(leaf, l3->Leafs.end());
                Drop(leaf->get(), c->get());
            } else {
                FAIL() << "no level";
            }
            // Eat, the talks, then the next word (or the closing talk and the climb).
            const WordDataPtr asked = Asked();
            // Waits up to 40 x 0.5 = 20 s for another word, another level or the end. After the
            // last word of a level the asked word may not change, so the index and the end are
            // watched too.
            for (int s = 0; s < 40 && m->Index() == index && !m->Ended() && Asked() == asked; ++s) engine->StepSeconds(0.5);
            // One more second lets the newly asked word finish setting up before the next drop is
            // made.
            engine->StepSeconds(1);
        }
        // Up to 30 s more for the closing talk and the change of level, which can outlast the wait
        // for a new word.
        for (int s = 0; s < 60 && m->Index() == index && !m->Ended(); ++s) engine->StepSeconds(0.5);
        ASSERT_TRUE(m->Index() != index || m->Ended()) << "the level did not end";
        // Longer than the two-second climb, so the next level is reached with camera and host at
        // rest.
        engine->StepSeconds(3);
    }
};

TEST_F(Exercise6, ChunksCountLettersAndTheSignDrawsTheBeginningGreen) {
    Words({"moto", "mur"}, {});
    struct Row {
        // The columns are the word, the size set for the second chunk, and the two chunks expected
        // from it.
        const char* word;
        int second;
        const char* first;
        const char* secondChunk;
    };
    // Letters are counted, not bytes: é is one letter. The second chunk is empty when too few
    // letters remain, so "me" with a size of 2 gives "m" and "", not "e".
    for (Row r : {Row{"moto", 1, "m", "o"}, Row{"a", 1, "a", ""}, Row{"école", 1, "é", "c"}, Row{"vélo", 1, "v", "é"},
                  Row{"moon", 2, "m", "oo"}, Row{"me", 2, "m", ""}}) {
        words->ex6SecondChunkSize = r.second;
        EXPECT_EQ(Exercise6LevelManager::GetFirstChunk(r.word), r.first) << r.word;
        EXPECT_EQ(Exercise6LevelManager::GetSecondChunk(r.word), r.secondChunk) << r.word;
        EXPECT_EQ(Exercise6LevelManager::GetTwoFirstChunk(r.word), std::string(r.first) + r.secondChunk) << r.word;
    }
    // Back to one letter before the scene loads, because the sign colours both chunks together:
    // "m" and "o" make the green "mo" of moto.
    words->ex6SecondChunkSize = 1;
    Load();
    auto* level = Level<Exercise6Level1>();
    ASSERT_NE(level, nullptr);
    level->SetSignText("moto");
    EXPECT_EQ(Manager()->sign->textMesh->text, "<color=#409E43>mo</color>to");
    EXPECT_EQ(Manager()->sign->GetComponent<ScriptHandleWordData>()->wordData->Text(), "moto") << "a tap says the word";
    level->SetSignText("vélo");
    EXPECT_EQ(Manager()->sign->textMesh->text, "<color=#409E43>vé</color>lo");
}

TEST_F(Exercise6, TheCaterpillarShowsChunksEatsAndSpits) {
    Words({"moto"}, {});
    // The prefab is used on its own, without the exercise scene, so no level reacts to its events
    // or changes its text.
    vl::GameObject* go = vl::Object::Instantiate(*vl::Resources::Load<vl::Template>("Prefabs/Ex6Caterpillar"));
    ASSERT_NE(go, nullptr);
    engine->StepFrames(1);
    auto* c = go->GetComponent<Caterpillar>();
    ASSERT_EQ(c->Letters.size(), 3u);
    // A marker in each slot shows which ones SetText leaves alone. The chunks fill from the last
    // slot backwards: "m" goes to Letters[2], "o" to Letters[1], and Letters[0] keeps its "_".
    for (auto& l : c->Letters) l->text = "_";
    c->SetText(std::vector<std::string>{"m"});
    EXPECT_EQ(c->Letters[2]->text, "m");
    EXPECT_EQ(c->Letters[1]->text, "_");
    c->SetText(std::vector<std::string>{"m", "o"});
    EXPECT_EQ(c->Letters[2]->text, "m");
    EXPECT_EQ(c->Letters[1]->text, "o");
    EXPECT_EQ(c->Letters[0]->text, "_");
    EXPECT_EQ(c->Text, "mo");
    // A wrong parameter is logged and the former text stays, so the caterpillar still reads "mo".
    c->SetText(nullptr);
    EXPECT_TRUE(Logged("Caterpillar :: SetText :: wrong parameter"));
    EXPECT_EQ(c->Text, "mo");

    auto* anim = go->GetComponent<vl::Animation>();
    // The waits below are derived from the clip's real length, so changing the animation does not
    // break them. The clip must be clearly longer than the 0.05 s margin used around its end.
    const float eat = anim->GetState(Caterpillar::kClipEat)->length();
    ASSERT_GT(eat, 0.5f);
    int heard = 0;
    // Starts as true so that the later check for false proves the listener ran and looked.
    bool bigWhenHeard = true;
    vl::GameObject* fedWith = nullptr;
    vl::GameObject* leaf = vl::GameObject::Create("Leaf");
    // A listener that leaves inside the raise is heard once.
    struct Once {
        Caterpillar* c;
        int* heard;
        bool* big;
        vl::GameObject** with;
        vl::Animation* anim;
        void Hear(vl::GameObject* fed) {
            ++*heard;
            *with = fed;
            *big = anim->IsPlaying(Caterpillar::kClipBigStandard);
            // Removing itself while the event is being raised must be allowed. It also ends the
            // subscription before this local object goes out of scope.
            c->onEatAnimComplete.Remove(this, &Once::Hear);
        }
    } once{c, &heard, &bigWhenHeard, &fedWith, anim};
    c->onEatAnimComplete.Add(&once, &Once::Hear);
    c->Eat(leaf);
    EXPECT_TRUE(anim->IsPlaying(Caterpillar::kClipEat));
    // Stops 0.05 s before the end of the clip, then steps 0.1 s across it: the event must come at
    // the end of eating, neither at its start nor early.
    engine->StepSeconds(eat - 0.05f);
    EXPECT_EQ(heard, 0);
    engine->StepSeconds(0.1f);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(fedWith, leaf);
    EXPECT_FALSE(bigWhenHeard) << "heard before the fed idle starts";
    EXPECT_TRUE(anim->IsPlaying(Caterpillar::kClipBigStandard));
    // The second meal runs to its end with the listener gone, so the count must stay at 1.
    c->Eat(leaf);
    engine->StepSeconds(eat + 0.1f);
    EXPECT_EQ(heard, 1);

    // Spitting ends in the ordinary idle, even though the caterpillar stood in the fed one after
    // its meals.
    c->Spit(leaf, nullptr);
    EXPECT_TRUE(anim->IsPlaying(Caterpillar::kClipCrash));
    engine->StepSeconds(anim->GetState(Caterpillar::kClipCrash)->length() + 0.1f);
    EXPECT_TRUE(anim->IsPlaying(Caterpillar::kClipStandard));
}

TEST_F(Exercise6, LevelOneRoutesOneCaterpillarSpitsAWrongLeafAndRetiresAFedOne) {
    Words({"moto", "mur", "lune", "lapin", "pomme", "papa"}, {"loto", "pot", "mare", "pirate"});
    Load();
    auto* level = Level<Exercise6Level1>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(wordfixture::TextsOf(Manager()->listWords)[0], "moto");
    EXPECT_EQ(Manager()->listWords.size(), 3u);
    EXPECT_EQ(Routed(level), 1);
    Caterpillar* right = Routed(level, "OnGoodDrop");
    EXPECT_EQ(right->Text, "m");
    EXPECT_EQ(Chunk(level->Leaf.get()), "o");
    auto events = vl::Analytics::events();
    EXPECT_NE(std::find(events.begin(), events.end(), "SceneExercise6 Playing with word : moto From Main Menu"), events.end());

    vl::GameObject* leaf = level->Leaf.get();
    // Copied before the drop, because the leaf moves and the test compares where it comes to rest.
    const vl::Vector3 home = leaf->transform()->position();
    auto* tracker = Manager()->GetComponent<ScriptEventTracker>();
    Drop(leaf, Routed(level, "OnWrongDrop"));
    // The count begins at 1 for the first try, so one wrong drop makes 2. A message delivered
    // twice would make 3.
    EXPECT_EQ(tracker->tryCount, 2) << "one WrongAnswer reached the manager";
    engine->StepSeconds(3);
    // A wrong drop does not use up the word: moto is still asked, and the leaf is back at its
    // place in full size, ready for another try.
    EXPECT_EQ(level->currentWord->Text(), "moto");
    EXPECT_LT(vl::Vector3::Distance(leaf->transform()->position(), home), 0.01f);
    EXPECT_NEAR(leaf->transform()->localScale().x, 1.f, 0.01f);

    Drop(leaf, right);
    // The text is completed at the drop itself, before any time has passed, while the leaf takes
    // until later to shrink away.
    EXPECT_EQ(right->Text, "mo");
    engine->StepSeconds(0.8);
    EXPECT_NEAR(leaf->transform()->localScale().x, 0.f, 0.01f);
    // Level one reuses its single leaf. About 5.1 s after the drop it must be back at its place
    // and full size, now for the second word.
    engine->StepSeconds(0.5 + 3 + 0.8);
    EXPECT_LT(vl::Vector3::Distance(leaf->transform()->position(), level->leafPosition), 0.01f);
    EXPECT_NEAR(leaf->transform()->localScale().x, 1.f, 0.01f);
    // The fed caterpillar takes no more leaves and is dropped from the list, which goes from three
    // to two. The next word's routing is shared out among those that remain.
    EXPECT_FALSE(right->GetComponent<ScriptDropZone>()->enabled());
    EXPECT_EQ(level->Caterpillars.size(), 2u);
    EXPECT_EQ(level->currentWord, Manager()->listWords[1]);
    EXPECT_EQ(Routed(level), 1);
    EXPECT_EQ(tracker->tryCount, 2);
}

TEST_F(Exercise6, TheClimbTakesCameraAndHostToTheNextLevel) {
    Words({"moto", "mur", "lune", "lapin", "pomme", "papa"}, {"loto", "pot", "mare", "pirate"});
    Load();
    vl::GameObject* camera = vl::GameObject::Find("Camera");
    vl::GameObject* host = vl::GameObject::Find("Squirrel");
    const float hostY = host->transform()->position().y;
    // Moves on directly, without playing level one, so that just the climb is timed.
    Manager()->GotoNextLevel();
    ASSERT_NE(Level<Exercise6Level2>(), nullptr);
    auto* anim = host->GetComponent<vl::Animation>();
    EXPECT_TRUE(anim->IsPlaying("host_climb"));
    // The climb covers 10 units in 2 s. With easing at both ends the halfway height of 5 falls at
    // 1 s, and 2.1 s in all is just past the end, where the exact height can be checked.
    engine->StepSeconds(1);
    EXPECT_NEAR(camera->transform()->position().y, 5.f, 0.2f) << "in-out: halfway at half time";
    engine->StepSeconds(1.1);
    EXPECT_FLOAT_EQ(camera->transform()->position().y, 10.f);
    // Compared with the host's own starting height, as the host rises by the same 10 units without
    // starting at the camera's level.
    EXPECT_FLOAT_EQ(host->transform()->position().y, hostY + 10.f);
    EXPECT_FALSE(anim->IsPlaying("host_climb")) << "StopCharacter: the host stands (or talks) again";
    EXPECT_FALSE(Logged("OnCameraMoveFinish"));
}

TEST_F(Exercise6, LevelTwoPutsAwayTheSurplusLeavesAndSendsBackOnlyAWrongOne) {
    Words({"moto", "mur", "lune", "lapin", "pomme", "papa"}, {"loto", "pot", "mare", "pirate"});
    Load();
    Manager()->GotoNextLevel();
    engine->StepSeconds(2.5);
    auto* level = Level<Exercise6Level2>();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(Manager()->listWords.size(), 3u);
    EXPECT_EQ(level->Leafs.size(), 3u);
    for (const char* hidden : {"Leaf4", "Leaf5"})
        EXPECT_FALSE(level->gameObject()->transform()->Find(hidden)->gameObject()->activeSelf()) << hidden;
    // Both lists are sorted because the order of the leaves on the branch is not part of the
    // check. Sorting keeps duplicates, so two words needing "u" must find two such leaves.
    std::vector<std::string> chunks;
    for (auto& l : level->Leafs) chunks.push_back(Chunk(l.get()));
    std::sort(chunks.begin(), chunks.end());
    std::vector<std::string> expected;
    for (auto& w : Manager()->listWords) expected.push_back(Exercise6LevelManager::GetSecondChunk(w->Text()));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(chunks, expected);
    EXPECT_TRUE(level->caterpillars[0]->gameObject()->activeSelf());
    EXPECT_FALSE(level->caterpillars[1]->gameObject()->activeSelf());
    const auto& metrics = TovrinAnalytics::SentMetricsForTests();
    EXPECT_TRUE(std::any_of(metrics.begin(), metrics.end(), [](auto& m) { return m.index == 2 && m.value == 1; }));

    Caterpillar* c = level->caterpillars[0].get();
    vl::GameObject* wrong = nullptr;
    vl::GameObject* right = nullptr;
    // The conditional picks which pointer to assign, so each ends on the last leaf of its kind.
    // The first caterpillar asks for moto, which makes "o" right and other chunks wrong.
    for (auto& l : level->Leafs) (Chunk(l.get()) == "o" ? right : wrong) = l.get();
    ASSERT_TRUE(wrong && right);
    // The places of all the leaves are kept, since a wrong drop must bring its own leaf home and
    // leave the others where they were.
    std::vector<vl::Vector3> homes;
    for (auto& l : level->Leafs) homes.push_back(l->transform()->position());
    Drop(wrong, c);
    engine->StepSeconds(2.5);
    // The zone has to be free again, otherwise the right leaf could not be dropped on it next.
    EXPECT_EQ(c->GetComponent<ScriptDropZone>()->GetObjectLinked(), nullptr);
    for (size_t i = 0; i < level->Leafs.size(); ++i)
        EXPECT_LT(vl::Vector3::Distance(level->Leafs[i]->transform()->position(), homes[i]), 0.01f);

    Drop(right, c);
    EXPECT_EQ(c->Text, "mo");
    // At 4.0 s after the drop the second caterpillar is still hidden, and at 4.3 s it is shown,
    // which pins the pause between two words to a narrow window.
    engine->StepSeconds(1.2 + 2.8);
    EXPECT_FALSE(level->caterpillars[1]->gameObject()->activeSelf()) << "3 s after the eat";
    engine->StepSeconds(0.3);
    EXPECT_TRUE(level->caterpillars[1]->gameObject()->activeSelf());
    EXPECT_EQ(level->caterpillars[1]->Text, "m");
    EXPECT_FALSE(right->activeSelf()) << "the eaten leaf is gone";
    EXPECT_EQ(level->Leafs.size(), 2u);
}

TEST_F(Exercise6, LevelThreeAsksInOrderRefusesAnotherWordsLeafAndEndsTheExercise) {
    Words({"moto", "mur", "lune", "lapin", "pomme", "papa"}, {"loto", "pot", "mare", "pirate"});
    Load();
    // Two moves in a row without a frame between them: the second must work while the first climb
    // has not yet run.
    Manager()->GotoNextLevel();
    Manager()->GotoNextLevel();
    engine->StepSeconds(2.5);
    auto* level = Level<Exercise6Level3>();
    ASSERT_NE(level, nullptr);
    // A copy of the list, so the expected order stays fixed whatever the manager does with its
    // own.
    const WordDataList asked = Manager()->listWords;
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(level->CurrentWord, asked[0]);
    EXPECT_EQ(level->Leafs.size(), 3u);
    EXPECT_FALSE(level->gameObject()->transform()->Find("Leaf4")->gameObject()->activeSelf());

    // The second word's own leaf on its own caterpillar, while the first is asked.
    const std::string other = asked[1]->Text();
    Caterpillar* otherC = nullptr;
    for (auto& c : level->Caterpillars)
        if (c->Text == Exercise6LevelManager::GetFirstChunk(other)) otherC = c.get();
    vl::GameObject* otherLeaf = nullptr;
    for (auto& l : level->Leafs)
        if (Chunk(l.get()) == Exercise6LevelManager::GetSecondChunk(other)) otherLeaf = l.get();
    ASSERT_TRUE(otherC && otherLeaf);
    auto* tracker = Manager()->GetComponent<ScriptEventTracker>();
    // Taken as a base, so the check measures what this one drop adds. The pair itself matches, but
    // it belongs to the second word, so it counts as a wrong try.
    const int tries = tracker->tryCount;
    Drop(otherLeaf, otherC);
    EXPECT_EQ(tracker->tryCount, tries + 1);
    engine->StepSeconds(2.5);
    // The refused leaf must have left the zone, because PlayLevelRight() needs that same
    // caterpillar free when its word comes up.
    EXPECT_EQ(otherC->GetComponent<ScriptDropZone>()->GetObjectLinked(), nullptr);

    PlayLevelRight();
    EXPECT_TRUE(Manager()->Ended());
    EXPECT_FLOAT_EQ(vl::GameObject::Find("Camera")->transform()->position().y, 0.f) << "the time line, no climb";
    EXPECT_TRUE(level->IsFinished);
    ASSERT_EQ(ScriptEventTracker::KeptForTests().size(), 1u);
    EXPECT_EQ(ScriptEventTracker::KeptForTests()[0].exercice, "6");
    EXPECT_TRUE(kid->state->WordBox()[0]->finishedEx6);
    // A late NextStep only switches interaction on (which the won level keeps
    // off): the complete talk is not played again.
    ScenarioPlayer* player = level->scenarioPlayer.get();
    // Establishes the starting point: the closing talk is loaded and over. Were it played again by
    // the call below, scenarioFinished would no longer hold after two frames.
    ASSERT_EQ(player->scenario, level->talkComplete);
    ASSERT_TRUE(player->scenarioFinished);
    level->CheckLevelCompletion();
    engine->StepFrames(2);
    EXPECT_TRUE(player->scenarioFinished);
    EXPECT_FALSE(level->Leafs[0]->GetComponent<vl::Collider>()->enabled());
    EXPECT_EQ(ScriptEventTracker::KeptForTests().size(), 1u);
}

// A small box: the levels play the words they get and the exercise still ends.
TEST_F(Exercise6, BoxesTooSmallForThreeWordsStillPlayToTheEnd) {
    struct Case {
        std::initializer_list<const char*> box;
        std::initializer_list<const char*> others;
        size_t level1;
    };
    // The last number is how many words level one can offer: four box words and one other give 2,
    // two box words alone give 1.
    for (const Case& k : {Case{{"moto", "mur", "lune", "lapin"}, {"loto"}, 2}, Case{{"moto", "mur"}, {}, 1}}) {
        SCOPED_TRACE(*k.box.begin() + std::to_string(k.box.size()));
        // Words() adds to what is there, so without a new database and kid the second case would
        // also hold the first one's words and its finished marks.
        db = std::make_shared<WordDB>();
        kid = std::make_shared<KidData>();
        CurrentKidAccess::Override(kid);
        // Cleared in each round, so that the single kept event at the end belongs to this case.
        ScriptEventTracker::ClearForTests();
        Words(k.box, k.others);
        Load();
        ASSERT_EQ(Manager()->listWords.size(), k.level1);
        auto* l1 = Level<Exercise6Level1>();
        EXPECT_EQ(l1->Caterpillars.size(), k.level1);
        // Counts the caterpillars really visible in the scene, by name. The list may be right
        // while a surplus one is still on show, so both are checked.
        int shown = 0;
        for (int i = 1; i <= 3; ++i)
            shown += l1->gameObject()->transform()->Find("Caterpillar" + std::to_string(i))->gameObject()->activeSelf();
        EXPECT_EQ(shown, static_cast<int>(k.level1));
        // Three levels at most, stopping as soon as the exercise has ended.
        for (int level = 1; level <= 3 && !Manager()->Ended(); ++level) PlayLevelRight();
        EXPECT_TRUE(Manager()->Ended());
        EXPECT_EQ(ScriptEventTracker::KeptForTests().size(), 1u);
        EXPECT_TRUE(kid->state->WordBox()[0]->finishedEx6);
    }
}

TEST_F(Exercise6, NoWordAtAllIsLoggedAndTheLevelCloses) {
    // cube is marked valid for exercise 6 like the other words, yet it must not be picked, so a
    // box with a word in it can still leave the level nothing to ask.
    Words({"cube"}, {});
    // Undoes the selection made by Words(), so the level has to look for a word by itself.
    words->SetWordSelected(nullptr);
    Load();
    ASSERT_EQ(words->wordSelected(), nullptr) << "exercise 6 never plays a word of c";
    EXPECT_TRUE(Logged("Exercise6Level1 :: InitializeLevel :: no word to play with"));
    // With nothing to ask, the level counts as won without a single drop, so the child is not left
    // in front of an empty level.
    EXPECT_TRUE(Level<Exercise6Level1>()->Won());
}
