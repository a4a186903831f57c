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
#include "server/TovrinAnalytics.h"
#include "support/ContentFixture.h"

using vl::GameObject;

class Exercise3 : public ContentEngineTest {
protected:
    std::shared_ptr<WordDB> db = std::make_shared<WordDB>();
    KidDataPtr kid = std::make_shared<KidData>();
    WordProvider* words = nullptr;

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
                       Word("souris", {"sou", "ris"}, {"i"}, {"a"}), Word("réveil", {"ré", "veil"}, {"é"}, {"a"})})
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
    engine->StepSeconds(1.5);
    EXPECT_FLOAT_EQ(X("Camera"), camera + 4);
    EXPECT_EQ(manager->Sign->state, LetterSign::State::MovingDown);
    EXPECT_FALSE(StepToLevel(2, 6)) << "one flight only";
}

TEST_F(Exercise3, APlayedWordBringsItsVowelAndTheBirdsCannotChangeIt) {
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
    for (const Row& r : {Row{"lala", {"lala"}, {1}}, Row{"chat", {}, {1}}, Row{"carton", {"car", "ton"}, {1, 0}},
                         Row{"banane", {"ba", "na", "ne"}, {1, 1, 0}}}) {
        SCOPED_TRACE(r.text);
        GameObject* go = vl::Object::Instantiate(*vl::Resources::Load<vl::Template>("Prefabs/Exercise3Word"));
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
            size_t a = syllab->m_Syllab.find('a');
            float b = syllab->TextWidth(), n = static_cast<float>(syllab->m_Syllab.size());
            EXPECT_NEAR(syllab->m_Cache->transform()->position().x,
                        syllab->m_TextMesh->transform()->position().x + b / n * (static_cast<float>(a) + 0.5f), 1e-4);
        }
        vl::Object::DestroyImmediate(go);
    }
}
