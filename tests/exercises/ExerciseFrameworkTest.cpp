// The exercise framework on fixture levels: the manager's order of start,
// the level base's talks and taps, the end of an exercise, the counted
// levels and the walk between them.
#include <gtest/gtest.h>

#include <algorithm>

#include "exercises/framework/ExerciseLevel.h"
#include "exercises/framework/GameManager.h"
#include "exercises/framework/LevelManager.h"
#include "interaction/ScenarioPlayer.h"
#include "interaction/ScenarioProvider.h"
#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "learner/WordFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/device/Analytics.h"
#include "platform/physics/Collider.h"
#include "server/ScriptEventTracker.h"
#include "server/TovrinAnalytics.h"
#include "support/ContentFixture.h"
#include "exercises/ExerciseWordsFixture.h"

// A level of exercise 9 that writes down what reaches it.
class ProbeLevel : public LevelManager<GameManager> {
public:
    static void Describe(vl::Describer<ProbeLevel>& d) { d.base<LevelManager<GameManager>>(); }
    std::vector<std::string> calls;
    // The entry goes in after the base set-up has returned, so "init" in the list means the base
    // work is done, and what that work records comes before it.
    void InitializeLevel() override {
        LevelManager<GameManager>::InitializeLevel();
        calls.push_back("init");
    }
    // Id 0 is left out of the list but still reaches the base. The entry is written before the
    // base acts on the id, because that call can itself lead to further steps, such as the walk to
    // the next level.
    void AnimEnd(int id) override {
        if (id != 0) calls.push_back("end " + std::to_string(id));
        LevelManager<GameManager>::AnimEnd(id);
    }
    // Just records the name. No base version is called, so a skip shows in the list and has no
    // further effect from here.
    void SkipScenario(std::string n) override { calls.push_back("skip " + n); }
    // Initialized() is read before the base handles the event, so the suffix tells whether the
    // level was laid out when the event arrived.
    void PlayEvent(std::shared_ptr<ActionData> a) override {
        calls.push_back("event " + a->valueField() + (Initialized() ? " after set-up" : " before set-up"));
        LevelManager<GameManager>::PlayEvent(a);
    }
    // Sends the request through the choice between skipping the intro and giving advice, so a tap
    // can lead to either. A test that wants the plain advice has to name LevelBase::AdviceTalk
    // itself.
    void AdviceTalk() override { SkipIntroOrAdvise(); }
};
VL_COMPONENT(ProbeLevel)

// A counted level of exercise 8.
class CountedProbeLevel : public ExerciseLevel<ExerciceManager> {
public:
    static void Describe(vl::Describer<CountedProbeLevel>& d) { d.base<ExerciseLevel<ExerciceManager>>(); }
    std::vector<std::string> calls;
    // Same order as in ProbeLevel: a non-zero id is noted first, then handed to the base.
    void AnimEnd(int id) override {
        if (id != 0) calls.push_back("end " + std::to_string(id));
        ExerciseLevel<ExerciceManager>::AnimEnd(id);
    }

protected:
    // Replaces the real switching with a note, so the tests can count the switches and see where
    // they fall among the "end" entries.
    void SwitchInteraction(bool on) override { calls.push_back(on ? "on" : "off"); }
};
VL_COMPONENT(CountedProbeLevel)

namespace {
// Matches whole entries, so "end 1" is not found in "end 10" or in "skip level1intro".
bool Has(const std::vector<std::string>& calls, const std::string& c) {
    return std::find(calls.begin(), calls.end(), c) != calls.end();
}
}  // namespace

class ExerciseFramework : public ExerciseWordsTest {
protected:
    // The base set-up must come first, since it fills the word box and sets `words`. Analytics are
    // cleared because one test compares the whole event list. The box is filled with chat, lune,
    // vélo, sac, so index 1 selects "lune".
    void SetUp() override {
        ExerciseWordsTest::SetUp();
        vl::Analytics::Clear();
        // Exercise 9 has no word rule of its own: the garden's choice stands.
        words->SetWordSelected(kid->state->WordBox()[1]);
    }
    // Gives null when no object has that name or it lacks the component, so callers assert on the
    // result before using it.
    template <class T>
    T* Level(const std::string& name) {
        vl::GameObject* go = vl::GameObject::Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Looks the manager up afresh on every call, so it follows a scene loaded again. It
    // dereferences the found object unchecked: a scene holding "GameManager" must be loaded.
    GameManager* Manager() { return vl::GameObject::Find("GameManager")->GetComponent<GameManager>(); }
};

TEST_F(ExerciseFramework, TheFirstLevelStartsAfterTheManagerAndHearsItsIntroBeforeItIsLaidOut) {
    ASSERT_TRUE(engine->LoadScene("ExerciseFixture"));
    engine->StepFrames(1);
    auto* level = Level<ProbeLevel>("ProbeLevel1");
    ASSERT_NE(level, nullptr) << "named as its template";
    EXPECT_EQ(level->gameObject()->transform()->parent(), vl::GameObject::Find("Levels")->transform());
    ASSERT_NE(level->talkIntro, nullptr) << "the manager made the talks current before the level fetched them";
    ASSERT_GE(level->calls.size(), 2u);
    // The order of the first two entries is the point here: the intro's event is handled while the
    // level is still not set up, and the set-up follows.
    EXPECT_EQ(level->calls[0], "event probe before set-up");
    EXPECT_EQ(level->calls[1], "init");
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Warning, "LevelManager :: PlayEvent :: ProbeLevel1 has no event probe"))
        << "an event the level does not know is finished, so the talk goes on";
    // The dimension joins exercise and level number: exercise 9, level 1 gives "9-1".
    EXPECT_EQ(TovrinAnalytics::Shared().analyticsDimensions[1], "9-1");
    // 2.6 s is just past the 2.5 s wait, so the intro's end, reported as id 1, must have arrived.
    engine->StepSeconds(2.6);
    EXPECT_TRUE(Has(level->calls, "end 1")) << "a wait lasts 2.5 s whatever its value";
    EXPECT_EQ(vl::Analytics::events(), (std::vector<std::string>{"load_level", "game_start"}));
}

TEST_F(ExerciseFramework, ATapOnTheHostSkipsASkippableIntroAndOtherwiseAsksForAdvice) {
    ASSERT_TRUE(engine->LoadScene("ExerciseFixture"));
    engine->StepFrames(2);
    auto* first = Level<ProbeLevel>("ProbeLevel1");
    // The tap lands on the host, not on the level, so this also covers the way from one to the
    // other.
    vl::GameObject::Find("Host")->SendMessage("OnMouseDown");
    engine->StepSeconds(2);
    EXPECT_TRUE(Has(first->calls, "skip level1intro"));
    EXPECT_FALSE(Has(first->calls, "end 1")) << "a skipped intro never reports its end";
    EXPECT_FALSE(Has(first->calls, "end 5"));

    // Level 2 has an intro that may not be skipped, so the same tap now starts the advice, whose
    // end is reported as id 5 instead of 1.
    Manager()->NextLevel(nullptr);
    engine->StepFrames(2);
    auto* second = Level<ProbeLevel>("ProbeLevel2");
    ASSERT_NE(second, nullptr);
    vl::GameObject::Find("Host")->SendMessage("OnMouseDown");
    engine->StepSeconds(3);
    EXPECT_TRUE(Has(second->calls, "end 5"));
    EXPECT_FALSE(Has(second->calls, "end 1")) << "the advice took the intro's place";
    EXPECT_FALSE(Has(second->calls, "skip level2intro"));
}

TEST_F(ExerciseFramework, AMissingTalkEndsOnTheNextFrameAndThreeLevelsEndTheExerciseOnce) {
    ASSERT_TRUE(engine->LoadScene("ExerciseFixture"));
    // The scene starts on level 1, so two steps reach level 3 without a frame in between.
    Manager()->NextLevel(nullptr);
    Manager()->NextLevel(nullptr);
    engine->StepFrames(1);
    auto* third = Level<ProbeLevel>("ProbeLevel3");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->talkIntro, nullptr);
    engine->StepFrames(2);
    EXPECT_TRUE(Has(third->calls, "end 1"));

    // Completing the last level ends the exercise. The further NextLevel and ExerciseEnd calls
    // must change nothing: still one event, one completion and three level loads.
    third->Complete();
    engine->StepFrames(3);
    Manager()->NextLevel(nullptr);
    Manager()->ExerciseEnd();
    engine->StepFrames(2);
    EXPECT_TRUE(Manager()->Ended());
    ASSERT_EQ(ScriptEventTracker::KeptForTests().size(), 1u) << "one end, one event";
    EXPECT_EQ(ScriptEventTracker::KeptForTests()[0].level, 3);
    EXPECT_EQ(ScriptEventTracker::KeptForTests()[0].exercice, "9");
    EXPECT_EQ(kid->state->GetCompletedNumberForExercise("9"), 1);
    auto loads = vl::Analytics::events();
    EXPECT_EQ(std::count(loads.begin(), loads.end(), "load_level"), 3);
}

TEST_F(ExerciseFramework, TheBackdropComesAtTheCameraAndTheTimeLineTwoSecondsLater) {
    ASSERT_TRUE(engine->LoadScene("ExerciseFixture"));
    engine->StepFrames(2);
    GameManager* manager = Manager();
    manager->ExerciseEnd();
    ASSERT_TRUE(manager->TimeLineBackground);
    vl::Vector3 p = manager->TimeLineBackground->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.y, 2);
    EXPECT_FLOAT_EQ(p.z, -12);
    // Taken while the object is still inactive; the same object is checked on both sides of the
    // delay.
    vl::GameObject* timeLine = manager->WordTimeLine.get();
    // The two steps bracket the two-second delay: 1.9 s is too early, 2.1 s in total is past it.
    engine->StepSeconds(1.9);
    EXPECT_FALSE(timeLine->activeSelf());
    engine->StepSeconds(0.2);
    EXPECT_TRUE(timeLine->activeSelf());
    vl::Vector3 cam = vl::GameObject::Find("Camera")->transform()->position();
    EXPECT_FLOAT_EQ(cam.x, 0);
    EXPECT_FLOAT_EQ(cam.z, -20);
    vl::Vector3 t = timeLine->transform()->position();
    EXPECT_FLOAT_EQ(t.x, 0);
    EXPECT_FLOAT_EQ(t.y, 0);
    // With the camera at z -20, the time line at -13 is 7 away and the backdrop at -12 is 8 away,
    // so the time line stands in front.
    EXPECT_FLOAT_EQ(t.z, -13);
    EXPECT_FLOAT_EQ(manager->TimeLineBackground->transform()->position().z, -12);
}

TEST_F(ExerciseFramework, TheEndClearsThePlayedWordsStampAndWithoutAWordSendsNoEvent) {
    ASSERT_TRUE(engine->LoadScene("ExerciseFixture"));
    engine->StepFrames(2);
    GameManager* manager = Manager();
    WordDataPtr played = words->wordSelected();
    ASSERT_NE(played, nullptr);
    // Picks a box entry that is sure to differ from the played word: index 3, or index 2 if index
    // 3 is the played one. The comparison is by pointer.
    auto other = kid->state->WordBox()[3] == played ? kid->state->WordBox()[2] : kid->state->WordBox()[3];
    played->timestampNew = 5;
    other->timestampNew = 7;
    manager->listWords = {other, played};
    manager->ExerciseEnd();
    EXPECT_EQ(played->timestampNew, 0);
    EXPECT_EQ(other->timestampNew, 7) << "another level's word keeps its stamp";

    // The second half needs a clean start: the log and the kept events still hold traces of the
    // first end, and the final check expects no event at all.
    vl::Log::ClearHistory();
    ASSERT_TRUE(engine->LoadScene("ExerciseFixture"));
    engine->StepFrames(2);
    ScriptEventTracker::ClearForTests();
    words->SetWordSelected(nullptr);
    // Read here instead of assumed, because the first half has already ended this exercise for the
    // same child.
    int before = kid->state->GetCompletedNumberForExercise("9");
    Manager()->ExerciseEnd();
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Error, "GameManager :: ExerciseEnd :: no selected word"));
    EXPECT_EQ(kid->state->GetCompletedNumberForExercise("9"), before + 1) << "recorded without a word";
    EXPECT_TRUE(ScriptEventTracker::KeptForTests().empty());
}

// Works on a bare manager without a scene, since CleanLevels needs just the exercise id and the
// level list.
TEST_F(ExerciseFramework, IgnoredLevelsAreRemovedInOrderAndEntriesThatNameNoLevelAreSkipped) {
    vl::GameObject* go = vl::GameObject::Create("Manager");
    auto* manager = go->AddComponent<GameManager>();
    auto t1 = vl::Resources::Load<vl::Template>("Prefabs/exercise/ProbeLevel1");
    auto t2 = vl::Resources::Load<vl::Template>("Prefabs/exercise/ProbeLevel2");
    auto t3 = vl::Resources::Load<vl::Template>("Prefabs/exercise/ProbeLevel3");
    // An entry reads "exercise-position", positions counting from 1 in the list as it stands at
    // that moment. So "2-1" twice removes t1, then t2, which has become first, and leaves t3.
    // Entries for another exercise have no effect, nor do positions that are past the end, zero,
    // empty, not a number or too large for an int.
    struct Case {
        std::string id;
        std::vector<std::string> ignore;
        std::vector<std::shared_ptr<vl::Template>> left;
    } cases[] = {
        {"2", {"2-1"}, {t2, t3}},
        {"1", {"2-1"}, {t1, t2, t3}},
        {"2", {"2-1", "2-1"}, {t3}},
        {"2", {"2-4", "2-x", "2-", "2-0", "2-99999999999"}, {t1, t2, t3}},
    };
    for (const auto& c : cases) {
        manager->exerciseId = c.id;
        // The list is filled again for each case because CleanLevels edits it in place.
        manager->levels = {t1, t2, t3};
        manager->CleanLevels(c.ignore);
        EXPECT_EQ(manager->levels, c.left) << c.id << " " << c.ignore.size();
    }
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Warning, "GameManager :: CleanLevels :: no level x to ignore in exercise 2"));
    // The split keeps all parts, including one beyond exercise and position.
    EXPECT_EQ(GameManager::RecoverLevel("2-1-b"), (std::vector<std::string>{"2", "1", "b"}));
}

TEST_F(ExerciseFramework, ACountedLevelIsWonAtItsCountAndSaysSoAgainAfter) {
    vl::GameObject* go = vl::GameObject::Create("Counted");
    auto* level = go->AddComponent<CountedProbeLevel>();
    std::vector<bool> answers;
    for (int i = 0; i < 5; ++i) answers.push_back(level->CheckLevelCompletion());
    // The fourth call reaches the count, and the fifth still answers true instead of starting
    // over.
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false, true, true}));
    EXPECT_EQ(level->calls, (std::vector<std::string>{"off", "off"}));
    level->EnabledInteraction(true);
    EXPECT_EQ(level->calls.size(), 2u) << "a won level is not switched on again";
}

TEST_F(ExerciseFramework, ACountedIntroWaitsItsDelayAndTheWalkBringsTheSignBackOnlyWhenAsked) {
    ASSERT_TRUE(engine->LoadScene("CountedFixture"));
    // 1.9 s and then 2.2 s in total bracket the intro's delay.
    engine->StepSeconds(1.9);
    auto* first = Level<CountedProbeLevel>("CountedLevel1");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(Has(first->calls, "end 1"));
    // Remembers the list's length so that calls[before] is the first entry made after this moment.
    // It must be "on", which puts the switch ahead of "end 1".
    size_t before = first->calls.size();
    engine->StepSeconds(0.3);
    EXPECT_TRUE(Has(first->calls, "end 1"));
    ASSERT_GT(first->calls.size(), before);
    EXPECT_EQ(first->calls[before], "on") << "interaction comes on with the intro";

    auto* sign = vl::GameObject::Find("Sign")->GetComponent<LetterSign>();
    first->Complete();
    engine->StepSeconds(2.5);
    // The walk moves the camera to x 20 and leaves the host 2 short of it, at 18. The next walk
    // brings the camera to 40.
    EXPECT_EQ(vl::GameObject::Find("Camera")->transform()->position().x, 20);
    EXPECT_FLOAT_EQ(vl::GameObject::Find("Host")->transform()->position().x, 18);
    EXPECT_EQ(sign->state, LetterSign::State::Up) << "the first level keeps the sign up";
    EXPECT_FLOAT_EQ(vl::GameObject::Find("Sign")->transform()->position().y, 7);

    auto* second = Level<CountedProbeLevel>("CountedLevel2");
    ASSERT_NE(second, nullptr);
    second->Complete();
    engine->StepSeconds(3);
    EXPECT_FLOAT_EQ(vl::GameObject::Find("Camera")->transform()->position().x, 40);
    // After the second level the sign does come down, from y 7 to y 4, so the earlier Up was that
    // level's choice and not a sign that cannot move.
    EXPECT_EQ(sign->state, LetterSign::State::Down);
    EXPECT_FLOAT_EQ(vl::GameObject::Find("Sign")->transform()->position().y, 4);
}

TEST_F(ExerciseFramework, ALineNobodyCanSayEndsAtOnceAndALevelWithoutManagerStaysInert) {
    ASSERT_TRUE(engine->LoadScene("ExerciseFixture"));
    Manager()->NextLevel(nullptr);
    engine->StepFrames(2);
    auto* second = Level<ProbeLevel>("ProbeLevel2");
    vl::Object::DestroyImmediate(vl::GameObject::Find("Speaker"));
    // The qualified call goes past ProbeLevel's override, which might skip the intro instead of
    // giving the advice.
    second->LevelBase::AdviceTalk();
    engine->StepSeconds(0.5);
    EXPECT_TRUE(Has(second->calls, "end 5")) << "the advice's line said by the word speaker, who is gone";
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Warning, "LevelManager :: WaitPlaySound :: no word speaker to say talk_listen"));

    vl::Log::ClearHistory();
    vl::GameObject* stray = vl::GameObject::Create("Stray");
    auto* level = stray->AddComponent<ProbeLevel>();
    // The stray level is added first and the manager removed before any frame runs, so the level's
    // start finds no manager.
    vl::Object::DestroyImmediate(vl::GameObject::Find("GameManager"));
    engine->StepFrames(2);
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Error, "LevelManager :: scenarioPlayer is null"));
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Error, "LevelManager :: RetrieveLevelSounds :: null GameManager"));
    EXPECT_TRUE(level->Inert());
    EXPECT_TRUE(level->calls.empty()) << "no intro, no set-up";
    // Calls on an inert level must return without recording anything or needing the manager that
    // is gone.
    level->AdviceTalk();
    level->WrongAnswer();
    level->Complete();
    engine->StepFrames(2);
    EXPECT_TRUE(level->calls.empty());
}

TEST_F(ExerciseFramework, TheHostsTalkClipEndingActsAsTheClosingTalksEnd) {
    ASSERT_TRUE(engine->LoadScene("CountedFixture"));
    engine->StepSeconds(2.5);
    auto* manager = vl::GameObject::Find("GameManager")->GetComponent<ExerciceManager>();
    // A Ref turns false once its object is destroyed, which a plain pointer could not show. That
    // is how the test sees level 1 go.
    vl::Ref<CountedProbeLevel> first(Level<CountedProbeLevel>("CountedLevel1"));
    ASSERT_TRUE(first);
    // Called directly in place of the clip reaching its end. Index() counts from 0, so 1 is the
    // second level.
    manager->ChangeLevelAfterAnimEnd();
    engine->StepFrames(3);
    EXPECT_FALSE(first) << "its AnimEnd(4) walked on to the next level";
    EXPECT_EQ(manager->Index(), 1);
    EXPECT_NE(Level<CountedProbeLevel>("CountedLevel2"), nullptr);
}
