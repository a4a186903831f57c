// Exercise 3 in its real scene, over a small word database: the vowel
// birds, the one choice and its one flight, the hidden vowels, the shredder
// and the nest of pictures.
#include <gtest/gtest.h>

#include "exercises/ex3/Exercise3Intro.h"
#include "exercises/ex3/Exercise3Level1.h"
#include "exercises/ex3/Exercise3Level2.h"
#include "exercises/ex3/Exercise3Level3.h"
#include "exercises/ex3/Exercise3Manager.h"
#include "exercises/ex3/Exercise3Word.h"
#include "interaction/ScenarioPlayer.h"
#include "interaction/ScenarioProvider.h"
#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "learner/WordFixture.h"
#include "platform/anim/Animation.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Resources.h"
#include "server/ScriptEventTracker.h"
#include "services/WordPictures.h"
#include "server/TovrinAnalytics.h"
#include "support/ContentFixture.h"

using vl::GameObject;

class Exercise3 : public ContentEngineTest {
protected:
    std::shared_ptr<WordDB> db = std::make_shared<WordDB>();
    KidDataPtr kid = std::make_shared<KidData>();
    WordProvider* words = nullptr;

    // Builds an illustrated word valid for exercise 3. An empty syllabs argument leaves the
    // fixture's default syllables in place, as in the chat row of the cache test. The start is the
    // first byte, which is enough because the words used here begin with an unaccented letter.
    static WordDataPtr Word(const char* text, std::vector<std::string> syllabs, std::vector<std::string> vowels,
                            std::vector<std::string> banned = {}) {
        return wordfixture::Word(text, std::string(1, text[0]), [&](WordData& d) {
            d.validForEx3 = true;
            d.illustrated = true;
            if (!syllabs.empty()) d.syllabs = syllabs;
            d.vowels = vowels;
            d.bannedVowels = banned;
        });
    }

    // Five words go to the database and the box, four to the database alone. The box thus offers
    // a, i and o, while é occurs only in réveil, outside the box, and gets no bird. The vowel i is
    // marked as played, which gives the tests one played vowel beside two unplayed ones.
    void SetUp() override {
        ContentEngineTest::SetUp();
        ScriptEventTracker::ClearForTests();
        TovrinAnalytics::ResetForTests();
        ScenarioProvider::ResetForTests();
        kid->firstname = "Léa";
        CurrentKidAccess::Override(kid);
        for (auto w : {Word("papa", {"pa", "pa"}, {"a"}), Word("mamie", {"ma", "mie"}, {"a", "i"}),
                       Word("fille", {"fil", "le"}, {"i"}), Word("moto", {"mo", "to"}, {"o"}), Word("pot", {"pot"}, {"o"})}) {
            db->words.push_back(w);
            kid->state->WordBox().push_back(std::make_shared<WordData>(*w));
        }
        for (auto w : {Word("carton", {"car", "ton"}, {"a", "o"}), Word("dragon", {"dra", "gon"}, {"a", "o"}),
                       Word("souris", {"sou", "ris"}, {"i"}), Word("réveil", {"ré", "veil"}, {"é"})})
            db->words.push_back(w);
        kid->state->exercise3State.AddPlayedWith("i");
        words = WordProvider::UseShared(db);
    }
    void TearDown() override {
        CurrentKidAccess::ClearOverride();
        WordProvider::ResetShared();
        ContentEngineTest::TearDown();
    }
    void Load() {
        bool ok = engine->LoadScene("SceneExercise3");
        if (!ok)
            for (const auto& l : vl::Log::History()) ADD_FAILURE() << l.text;
        ASSERT_TRUE(ok);
        // The half second lets the intro level come up, so that Level() finds it right after Load.
        engine->StepSeconds(0.5);
    }
    Exercise3Manager* Manager() { return GameObject::Find("GameManager")->GetComponent<Exercise3Manager>(); }
    template <class L>
    L* Level() {
        GameObject* level = Manager()->CurrentLevel();
        return level ? level->GetComponent<L>() : nullptr;
    }
    // Steps until the manager shows level `index` (at most `seconds`).
    bool StepToLevel(int index, double seconds = 40) {
        // Stops once the level is reached and then runs 0.1 s more for the new level to start. The
        // index must match exactly, so passing beyond it also gives false. Tests use a false
        // result after 6 s to show that no second flight took place.
        for (double t = 0; t < seconds && Manager()->index < index; t += 0.1) engine->StepSeconds(0.1);
        engine->StepSeconds(0.1);
        return Manager()->index == index;
    }
    static float X(const char* name) { return GameObject::Find(name)->transform()->position().x; }
};

TEST_F(Exercise3, EveryAvailableVowelHasABirdAndTheUnplayedOnesSingAndSparkle) {
    Load();
    auto* intro = Level<Exercise3Intro>();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->mVowelList, (std::vector<std::string>{"a", "i", "o"}));
    for (size_t i = 0; i < intro->mBirdList.size(); ++i) {
        GameObject* bird = intro->mBirdList[i].get();
        SCOPED_TRACE(bird->name());
        // Three vowels are available, so the first three birds show and the others stay hidden. Of
        // these vowels SetUp marked i alone as played: its bird stands without sparkles, while
        // those of a and o talk and emit.
        ASSERT_EQ(bird->activeSelf(), i < 3);
        if (i >= 3) continue;
        EXPECT_EQ(bird->GetComponentInChildren<vl::TextMesh>(true)->text, intro->mVowelList[i]);
        EXPECT_EQ(bird->GetComponentInChildren<ScriptHandleWordData>(true)->wordData->Text(), intro->mVowelList[i]);
        bool played = intro->mVowelList[i] == "i";
        EXPECT_EQ(bird->GetComponent<vl::Animation>()->IsPlaying(played ? "bird_stand" : "bird_talk"), true);
        EXPECT_EQ(bird->GetComponentInChildren<vl::ParticleSystem>(true)->isEmitting(), !played);
    }
    vl::Transform* eye = intro->mBirdList[2]->transform()->Find("body/eye 1");
    ASSERT_NE(eye, nullptr);
    EXPECT_NEAR(eye->localPosition().x, -0.09f, 1e-4);
    EXPECT_NEAR(eye->localPosition().y, 0.356f, 1e-4);
    EXPECT_NEAR(eye->localEulerAngles().z, 12.f, 1e-3);
}

TEST_F(Exercise3, ABirdTapChoosesOnceAndOneFlightFollows) {
    Load();
    auto* intro = Level<Exercise3Intro>();
    ASSERT_NE(intro, nullptr);
    Exercise3Manager* manager = Manager();
    float bird = X("Bird"), camera = X("Camera");
    // Bird 1 carries i, which SetUp already marked as played. The choice is still accepted, and
    // playedWith keeps a single i.
    intro->onBirdClic(intro->mBirdList[1].get());
    EXPECT_EQ(manager->selection, (std::vector<std::string>{"i"}));
    EXPECT_EQ(manager->Sign->textMesh->text, "I i");
    EXPECT_EQ(GameObject::Find("Camera/Sign")->GetComponent<ScriptHandleWordData>()->wordData->Text(), "i");
    EXPECT_TRUE(kid->state->exercise3State.IsPlayedWith("i"));
    // Later taps, on birds and on the host, change nothing.
    intro->onBirdClic(intro->mBirdList[0].get());
    intro->EnabledInteraction(true);
    intro->AdviceTalk();
    EXPECT_EQ(manager->selection, (std::vector<std::string>{"i"}));
    EXPECT_EQ(kid->state->exercise3State.playedWith, (std::vector<std::string>{"i"}));
    EXPECT_EQ(manager->Sign->textMesh->text, "I i");
    EXPECT_FALSE(intro->mBirdList[0]->GetComponent<ScriptClickableElement>()->isClickable);

    // The wait goes frame by frame so that the start of the flight is caught to about 1/60 s. The
    // next checks need that: they look at 1.45 s, just before the level change at 1.5 s, and at
    // 1.55 s, just after. Steps of 0.1 s could overshoot the start by more than this margin.
    for (double t = 0; t < 30 && !manager->Flying(); t += 1.0 / 60) engine->StepFrames(1);
    ASSERT_TRUE(manager->Flying()) << "the complete talk's end starts the flight";
    auto* host = GameObject::Find("Bird")->GetComponent<vl::Animation>();
    EXPECT_TRUE(host->IsPlaying("vevodev_fly"));
    EXPECT_EQ(manager->Sign->state, LetterSign::State::Up) << "empty until the choice, the sign waits out of view";
    engine->StepSeconds(1.45);
    EXPECT_EQ(manager->index, 0) << "the next level comes at 1.5 s";
    engine->StepSeconds(0.1);
    EXPECT_EQ(manager->index, 1);
    EXPECT_FLOAT_EQ(X("Bird"), bird + 4);
    EXPECT_FALSE(host->IsPlaying("vevodev_fly")) << "the bird landed";
    EXPECT_LT(X("Camera"), camera + 4) << "the camera is still on its way";
    // The bird arrives first and the camera later: at about 1.55 s the bird stands at +4 and the
    // camera is short of it, and 1.5 s on the camera is there too.
    engine->StepSeconds(1.5);
    EXPECT_FLOAT_EQ(X("Camera"), camera + 4);
    EXPECT_EQ(manager->Sign->state, LetterSign::State::MovingDown);
    EXPECT_FALSE(StepToLevel(2, 6)) << "one flight only";
}

TEST_F(Exercise3, APlayedWordBringsItsVowelAndTheBirdsCannotChangeIt) {
    // mamie has the vowels a and i. As i was played, a is chosen before any tap, and the intro
    // already counts as won. The later tap on the bird of o must change neither the selection nor
    // the record.
    words->SetWordSelected(kid->state->WordBox()[1]);
    Load();
    Exercise3Manager* manager = Manager();
    EXPECT_EQ(manager->selection, (std::vector<std::string>{"a"})) << "mamie's unplayed vowel";
    auto* intro = Level<Exercise3Intro>();
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(intro->Won());
    intro->onBirdClic(intro->mBirdList[2].get());
    intro->AdviceTalk();
    EXPECT_EQ(manager->selection, (std::vector<std::string>{"a"}));
    EXPECT_EQ(kid->state->exercise3State.playedWith, (std::vector<std::string>{"i", "a"}));
    ASSERT_TRUE(StepToLevel(1));
    EXPECT_FALSE(StepToLevel(2, 6));
}

TEST_F(Exercise3, ABirdTapWithoutVowelsIsIgnored) {
    Load();
    auto* intro = Level<Exercise3Intro>();
    // With the list emptied the bird still exists but its index, 0, lies outside the list. The tap
    // must end in a log entry and not in a choice.
    intro->mVowelList.clear();
    intro->onBirdClic(intro->mBirdList[0].get());
    EXPECT_TRUE(Manager()->selection.empty());
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Error, "Exercise3Intro :: onBirdClic :: no vowel for bird 0"));
}

TEST_F(Exercise3, CachesCoverTheFirstVowelOfEachSyllableThatHasIt) {
    struct Row {
        const char* text;
        std::vector<std::string> syllabs;
        std::vector<int> caches;  // per syllable
    };
    // lala is one syllable with two a's and gets one cache. carton gets one on car and none on
    // ton; banane gets one on ba and one on na, none on ne.
    for (const Row& r : {Row{"lala", {"lala"}, {1}}, Row{"chat", {}, {1}}, Row{"carton", {"car", "ton"}, {1, 0}},
                         Row{"banane", {"ba", "na", "ne"}, {1, 1, 0}}}) {
        SCOPED_TRACE(r.text);
        GameObject* go = vl::Object::Instantiate(*vl::Resources::Load<vl::Template>("Prefabs/Exercise3Word"));
        // The word is placed away from the origin so that centring is tested against the word and
        // not the world: with a total width of 4, the first syllable would begin at 1 - 4 / 2 =
        // -1.
        go->transform()->SetPosition(vl::Vector3(1, 2, 0));
        auto* word = go->GetComponent<Exercise3Word>();
        word->InitWithWordData(Word(r.text, r.syllabs, {"a"}), "a");
        ASSERT_EQ(word->m_Syllabs.size(), r.caches.size());
        float total = 0;
        for (auto& s : word->m_Syllabs) total += s->GetComponent<Exercise3Syllab>()->TextWidth();
        EXPECT_NEAR(word->m_Syllabs[0]->transform()->position().x, 1 - total / 2, 1e-4) << "centred on the word";
        for (size_t i = 0; i < r.caches.size(); ++i) {
            auto* syllab = word->m_Syllabs[i]->GetComponent<Exercise3Syllab>();
            EXPECT_EQ(syllab->m_Cache ? 1 : 0, r.caches[i]);
            EXPECT_EQ(syllab->matched, r.caches[i] == 0);
            if (!syllab->m_Cache) continue;
            // The cache sits at the middle of its letter, taking letters as equally wide. In car
            // the a has index 1 of 3, so the offset is b / 3 * 1.5, half the width; in lala it is
            // b / 4 * 1.5. Index and length count bytes, which equal letters in these rows.
            size_t a = syllab->m_Syllab.find('a');
            float b = syllab->TextWidth(), n = static_cast<float>(syllab->m_Syllab.size());
            EXPECT_NEAR(syllab->m_Cache->transform()->position().x,
                        syllab->m_TextMesh->transform()->position().x + b / n * (static_cast<float>(a) + 0.5f), 1e-4);
        }
        vl::Object::DestroyImmediate(go);
    }
}

class Exercise3Levels : public Exercise3 {
protected:
    // The "a" bird is chosen; the exercise waits at level `index`.
    void PlayTo(int index) {
        Load();
        auto* intro = Level<Exercise3Intro>();
        intro->onBirdClic(intro->mBirdList[0].get());
        // Level 1 follows from the bird choice; each later level needs the one before it won
        // first, so PlayTo(3) wins 1 and then 2. ASSERT_NO_FATAL_FAILURE passes a fatal failure
        // on, because an ASSERT in a helper returns from the helper alone.
        for (int i = 1; i <= index; ++i) {
            if (i > 1) ASSERT_NO_FATAL_FAILURE(Win(i - 1));
            ASSERT_TRUE(StepToLevel(i)) << i;
        }
    }
    void Win(int level) {
        if (level == 1) FillEveryCache(Level<Exercise3Level1>());
        if (level == 2) {
            auto* l2 = Level<Exercise3Level2>();
            // The loop runs over a copy because a shredded sticker leaves the level's list, and it
            // tests the reference because a sticker may be gone by its turn.
            for (auto& s : std::vector<vl::Ref<ScriptDragAndDrop>>(l2->stickers))
                if (s && s->tagDragAndDrop == l2->intruderId) Shred(l2, s.get());
        }
    }
    void FillEveryCache(Exercise3Level1* level) {
        // The one sticker fills the caches in turn. After a drop that closes a word it is hidden
        // while the word is read, and the 2.5 s let it come back before it is linked to the next
        // cache.
        auto* sticker = level->m_DraguableVowel->GetComponent<ScriptDragAndDrop>();
        for (auto& go : std::vector<vl::Ref<GameObject>>(level->m_WordList))
            for (auto& s : go->GetComponent<Exercise3Word>()->m_Syllabs) {
                auto* syllab = s->GetComponent<Exercise3Syllab>();
                if (!syllab->m_Cache) continue;
                syllab->m_Cache->GetComponent<ScriptDropZone>()->LinkObject(sticker);
                syllab->DropOnCache();
                EXPECT_FALSE(level->m_DraguableVowel->activeSelf());
                engine->StepSeconds(2.5);
            }
    }
    void Shred(Exercise3Level2* level, ScriptDragAndDrop* sticker) {
        level->dropZone->LinkObject(sticker);
        level->CheckLevelCompletion();
        engine->StepSeconds(1);
    }
};

TEST_F(Exercise3Levels, AFillDuringANonSkippableIntroBringsTheStickerBackAndTheLevelEndsOnceAfterAnAdvice) {
    words->SetWordSelected(kid->state->WordBox()[0]);  // papa: two caches
    Load();
    // The flag is cleared between the load and level 1, before that level's intro begins. It
    // changes an item of the shared provider, which SetUp resets ahead of the next test.
    ScenarioProvider::Shared().GetScenarioItem("level1intro", "", "")->IsSkipable = false;
    ASSERT_TRUE(StepToLevel(1));
    auto* level = Level<Exercise3Level1>();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->m_WordList.size(), 3u);
    ASSERT_EQ(level->scenarioPlayer->GetScenarioTag(), "1") << "the intro plays";
    for (auto& go : level->m_WordList)
        if (go->GetComponent<Exercise3Word>()->m_WordData->Text() == "papa") {
            auto* syllab = go->GetComponent<Exercise3Word>()->m_Syllabs[0]->GetComponent<Exercise3Syllab>();
            syllab->m_Cache->GetComponent<ScriptDropZone>()->LinkObject(level->m_DraguableVowel->GetComponent<ScriptDragAndDrop>());
            syllab->DropOnCache();
        }
    EXPECT_TRUE(level->m_DraguableVowel->activeSelf()) << "a fill during the intro brings the sticker back";
    level->AdviceTalk();  // refused skip: the advice replaces the intro
    // Advice is asked for twice, and the level must still end once: the last check waits 6 s for a
    // level 3 that must not come.
    level->AdviceTalk();
    FillEveryCache(level);
    EXPECT_TRUE(level->Ending());
    EXPECT_FALSE(level->m_DraguableVowel->activeSelf()) << "hidden for the end";
    ASSERT_TRUE(StepToLevel(2, 30));
    EXPECT_FALSE(StepToLevel(3, 6)) << "the end ran once";
}

TEST_F(Exercise3Levels, TheShredderTakesTheIntrudersARefusalIsATryAndTheWinFreezesTheKeptWords) {
    ASSERT_NO_FATAL_FAILURE(PlayTo(2));
    auto* level = Level<Exercise3Level2>();
    ASSERT_EQ(level->stickers.size(), 5u);
    int intruders = 0;
    for (auto& s : level->stickers) {
        std::string text = s->GetComponent<ScriptHandleWordData>()->wordData->Text();
        // Intruders are the words without an a, here two of five. Searching for a byte is enough
        // because an unaccented a does not occur inside a multi-byte UTF-8 letter.
        EXPECT_EQ(s->tagDragAndDrop, text.find('a') == std::string::npos ? level->intruderId : level->wrongIntruderId) << text;
        intruders += s->tagDragAndDrop == level->intruderId;
    }
    EXPECT_EQ(intruders, 2);
    auto* tracker = GameObject::Find("GameManager")->GetComponent<ScriptEventTracker>();
    int tries = tracker->tryCount;
    ScriptDragAndDrop* kept = nullptr;
    for (auto& s : level->stickers)
        if (s->tagDragAndDrop == level->wrongIntruderId) kept = s.get();
    level->wrongDropZone->LinkObject(kept);
    level->WrongAnswer();
    EXPECT_EQ(tracker->tryCount, tries + 1);
    EXPECT_EQ(level->wrongDropZone->GetObjectLinked(), nullptr);
    engine->StepSeconds(2);
    Win(2);
    EXPECT_TRUE(level->Won());
    EXPECT_EQ(level->stickers.size(), 3u);
    level->ActivateStickers(true);
    for (auto& s : level->stickers) EXPECT_FALSE(s->draggable);
    ASSERT_TRUE(StepToLevel(3, 30));
}

TEST_F(Exercise3Levels, ThePicturesAreMirroredAndTheIntruderIsRefusedWithoutATry) {
    ASSERT_NO_FATAL_FAILURE(PlayTo(3));
    auto* level = Level<Exercise3Level3>();
    ASSERT_NE(level, nullptr);
    GameObject* intruder = nullptr;
    std::vector<GameObject*> good;
    for (auto& p : level->dragWords) {
        auto material = p->GetComponent<vl::MeshRenderer>()->sharedMaterial();
        std::string word = p->GetComponent<ScriptHandleWordData>()->wordData->Text();
        if (!WordPictures::EmojiFor(word).empty())
            EXPECT_EQ(material->mainTexture(), WordPictures::Texture(word)) << word << ": its picture from the table";
        // Scale -1 with offset 1 turns a horizontal coordinate u into 1 - u, so 0.25 reads the
        // picture at 0.75: left and right are swapped and the height is untouched.
        EXPECT_EQ(material->mainTextureScale().x, -1);
        EXPECT_EQ(material->mainTextureScale().y, 1);
        EXPECT_EQ(material->mainTextureOffset().x, 1);
        EXPECT_EQ(material->mainTextureOffset().y, 0);
        std::string text = p->GetComponent<ScriptHandleWordData>()->wordData->Text();
        bool holds = text.find('a') != std::string::npos;
        // Tag 0 marks a picture whose word holds an a, tag 1 the intruder. The void cast gives
        // both branches of the next expression the same type, as push_back returns void.
        EXPECT_EQ(p->GetComponent<ScriptDragAndDrop>()->tagDragAndDrop, holds ? 0 : 1) << text;
        (holds ? good.push_back(p.get()) : void(intruder = p.get()));
    }
    ASSERT_NE(intruder, nullptr);
    ASSERT_EQ(good.size(), 2u);
    auto* tracker = GameObject::Find("GameManager")->GetComponent<ScriptEventTracker>();
    int tries = tracker->tryCount;
    GameObject* wrongZone = level->transform()->Find("IntruderZone")->gameObject();
    GameObject* goodZone = level->transform()->Find("GoodZone")->gameObject();
    wrongZone->GetComponent<ScriptDropZone>()->LinkObject(intruder->GetComponent<ScriptDragAndDrop>());
    level->wrongAnswer(wrongZone);
    EXPECT_EQ(tracker->tryCount, tries);
    EXPECT_EQ(intruder->GetComponent<ScriptDragAndDrop>()->GetObjectLinked(), nullptr);
    // m_Complete is read before each drop, so the first of the two good pictures must not be
    // enough and the second must complete the level at once.
    for (GameObject* p : good) {
        EXPECT_FALSE(level->m_Complete);
        goodZone->GetComponent<ScriptDropZone>()->LinkObject(p->GetComponent<ScriptDragAndDrop>());
        level->onDrop(goodZone);
    }
    EXPECT_TRUE(level->m_Complete);
    engine->StepSeconds(1.1);
    EXPECT_FALSE(intruder->activeSelf());
    for (double t = 0; t < 30 && !Manager()->Ended(); t += 0.1) engine->StepSeconds(0.1);
    EXPECT_TRUE(Manager()->Ended()) << "the last level ends the exercise without a flight";
    EXPECT_FALSE(Manager()->Flying());
    EXPECT_EQ(kid->state->GetCompletedNumberForExercise("3"), 1);
}

TEST_F(Exercise3Levels, APartialFillBringsTheStickerBackAtOnceAndTheLastOneAfterTheWordIsRead) {
    words->SetWordSelected(kid->state->WordBox()[0]);  // papa: two caches
    Load();
    ASSERT_TRUE(StepToLevel(1));
    auto* level = Level<Exercise3Level1>();
    Exercise3Word* papa = nullptr;
    for (auto& go : level->m_WordList)
        if (go->GetComponent<Exercise3Word>()->m_WordData->Text() == "papa") papa = go->GetComponent<Exercise3Word>();
    ASSERT_NE(papa, nullptr);
    ASSERT_EQ(papa->OpenCaches(), 2);
    auto* sticker = level->m_DraguableVowel->GetComponent<ScriptDragAndDrop>();
    int heard = 0;
    papa->OnWordMatched.Add([&] { ++heard; });
    auto fill = [&](int i) {
        auto* syllab = papa->m_Syllabs[static_cast<size_t>(i)]->GetComponent<Exercise3Syllab>();
        syllab->m_Cache->GetComponent<ScriptDropZone>()->LinkObject(sticker);
        syllab->DropOnCache();
    };
    // After the first fill the word's holder has just pa, the syllable filled so far, and the
    // listeners are called during the drop. The sticker returns at once, but can be dragged only
    // later.
    fill(0);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(level->m_DraguableVowel->activeSelf()) << "back at once";
    EXPECT_FALSE(sticker->draggable) << "draggable again after its restore time";
    EXPECT_EQ(papa->GetComponent<ScriptHandleWordData>()->wordData->Text(), "pa");
    EXPECT_TRUE(level->m_DraguableVowel->transform()->Find("sparkles") == nullptr);
    EXPECT_NE(papa->m_Syllabs[0]->transform()->Find("sparkles"), nullptr);
    engine->StepSeconds(0.5);
    EXPECT_TRUE(sticker->draggable);
    // The second fill closes the word: the holder now has papa and the sticker is hidden. The
    // second OnWordMatched comes later, after the reading, so heard is still 1 here and is then
    // polled for up to 5 s.
    fill(1);
    EXPECT_FALSE(level->m_DraguableVowel->activeSelf()) << "hidden while the word is read";
    EXPECT_EQ(papa->GetComponent<ScriptHandleWordData>()->wordData->Text(), "papa");
    EXPECT_EQ(heard, 1);
    for (double t = 0; t < 5 && heard < 2; t += 0.1) engine->StepSeconds(0.1);
    EXPECT_EQ(heard, 2);
    EXPECT_TRUE(papa->animBouncePlayed);
    EXPECT_TRUE(level->m_DraguableVowel->activeSelf());
}

TEST_F(Exercise3Levels, SetUpsShortOfZonesOrPicturesLogAndLeaveOutWhatCannotBeFilled) {
    ASSERT_NO_FATAL_FAILURE(PlayTo(2));
    auto* level2 = Level<Exercise3Level2>();
    // One of the two zones is destroyed and Intro is called again on the running level. The
    // stickers are copied beforehand since Intro is expected to empty the list, and the copy is
    // what shows that they were hidden.
    auto zones = level2->dropZoneObject->GetComponents<ScriptDropZone>();
    ASSERT_EQ(zones.size(), 2u);
    vl::Object::DestroyImmediate(zones[1]);
    std::vector<vl::Ref<ScriptDragAndDrop>> stickers = level2->stickers;
    level2->Intro();
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Error, "dropZoneObject needs 2 ScriptDropZone, please add more behaviors"));
    EXPECT_TRUE(level2->stickers.empty());
    for (auto& s : stickers) EXPECT_FALSE(s->gameObject()->activeSelf());

    // This level 3 is made straight from its prefab, outside the manager's sequence. With one
    // picture removed, InitializeLevel must log the shortage and still give a word to those that
    // remain.
    GameObject* level3 = vl::Object::Instantiate(*vl::Resources::Load<vl::Template>("Prefabs/Exercise3Level3"));
    engine->StepFrames(1);
    auto* pictures = level3->GetComponent<Exercise3Level3>();
    ASSERT_NE(pictures, nullptr);
    pictures->dragWords.pop_back();
    pictures->InitializeLevel();
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Error, "Exercise3Level3 :: dragWords don't contain enough objects"));
    for (auto& p : pictures->dragWords) EXPECT_NE(p->GetComponent<ScriptHandleWordData>()->wordData, nullptr);
}
