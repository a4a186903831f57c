/*
 * Steps a ScenarioPlayer frame by frame and checks which receiver calls it makes, and in which
 * frame. Talk builds a scenario, PlayScenario starts it, and a subscribed Recorder notes the calls
 * with their frame number, which the tests compare with F(n). In a talk with actions the first
 * goes out inside PlayScenario, each further turn takes a frame once the previous action is
 * finished, and the end comes two frames after the last turn. Progress lives in the actions
 * themselves: receiver, test or player sets isFinished.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "interaction/ScenarioPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

using namespace vl;

namespace {
// Each kind is its own bit, so kinds can be or-ed for one action: kEvent | kSound is 5, which sets
// IsEvent and IsSound and nothing else.
enum Kind { kEvent = 1, kMovie = 2, kSound = 4, kWait = 8, kAnimation = 16 };

// Each int becomes one action, its bits turned into flags. The values count up from one, so
// {kSound, kWait} gives a sound a1 and a wait a2, which is how recorded calls tell actions apart.
std::shared_ptr<Scenario> Talk(std::initializer_list<int> kinds, bool skipable = false, const std::string& name = "talk") {
    auto s = std::make_shared<Scenario>();
    s->Name = name;
    s->IsSkipable = skipable;
    int n = 0;
    for (int k : kinds) {
        auto a = std::make_shared<ActionData>();
        a->IsEvent = k & kEvent;
        a->IsMovie = k & kMovie;
        a->IsSound = k & kSound;
        a->IsWait = k & kWait;
        a->IsAnimation = k & kAnimation;
        a->Value = "a" + std::to_string(++n);
        s->Action.push_back(a);
    }
    return s;
}

// Writes down every call with the frame it came in; finishes what it is handed unless told to hold.
class Recorder : public IScenarioReceiver {
public:
    std::vector<std::string> calls;
    int updates = 0;
    // While true, actions stay unfinished in held, so the talk waits on its current action until
    // the test sets isFinished.
    bool hold = false;
    std::vector<std::shared_ptr<ActionData>> held;

    void OnUpdate() override { ++updates; }
    void PlayEvent(std::shared_ptr<ActionData> a) override { Take("event", a); }
    void PlayMovie(std::shared_ptr<ActionData> a) override { Take("movie", a); }
    void PlayAnimation(std::shared_ptr<ActionData> a) override { Take("animation", a); }
    void PlaySound(std::shared_ptr<ActionData> a) override { Take("sound", a); }
    void PlayWait(std::shared_ptr<ActionData> a) override { Take("wait", a); }
    void SkipScenario(std::string name) override { calls.push_back("skip " + name + At()); }
    void EndScenario(std::string tag) override { calls.push_back("end " + tag + At()); }

    static std::string At() { return " @" + std::to_string(Time::frameCount); }

private:
    void Take(const char* kind, const std::shared_ptr<ActionData>& a) {
        calls.push_back(std::string(kind) + " " + a->valueField() + At());
        if (hold) held.push_back(a);
        else a->isFinished = true;
    }
};

// A receiver that is also a component, so it can die with its game object while still subscribed.
class ScenarioReceiverProbe : public Component, public Recorder {
public:
    static void Describe(Describer<ScenarioReceiverProbe>&) {}
};
VL_COMPONENT(ScenarioReceiverProbe)
}  // namespace

class ScenarioPlaying : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        player = GameObject::Create("Level")->AddComponent<ScenarioPlayer>();
        engine->StepFrames(1);
        // Read after the step, so F(0) is the frame in which a test makes its first PlayScenario
        // call.
        start = Time::frameCount;
    }
    std::string F(int frames) const { return " @" + std::to_string(start + frames); }
    ScenarioPlayer* player = nullptr;
    std::int64_t start = 0;
};

// Three actions without receivers take frames 0, 1 and 2. Frame 3 only finds that nothing is left,
// and the end goes out in frame 4, hence three steps without an end and one more with it.
TEST_F(ScenarioPlaying, UnhandledActionsPassOnePerFrameAndTheEndComesTheFrameAfterTheLast) {
    std::vector<std::string> ends;
    player->endScenario.Add([&](std::string tag) { ends.push_back(tag + Recorder::At()); });
    auto talk = Talk({kEvent, kSound, kWait});
    player->PlayScenario(talk, "1");
    EXPECT_TRUE(talk->Action[0]->isFinished) << "nobody handles events: finished within the call";
    EXPECT_FALSE(talk->Action[1]->isFinished);
    engine->StepFrames(3);
    EXPECT_TRUE(talk->Action[2]->isFinished);
    EXPECT_TRUE(ends.empty());
    engine->StepFrames(1);
    EXPECT_EQ(ends, std::vector<std::string>{"1" + F(4)});
    engine->StepFrames(3);
    EXPECT_EQ(ends.size(), 1u) << "the end is sent once";
}

// a1 carries two flags but goes out as an event only, so the event flag wins over the sound flag.
// a3 with Repeat 2 takes frames 2 and 3, the animation-only a5 takes frame 5 without a
// PlayAnimation call, and the end follows at 7.
TEST_F(ScenarioPlaying, ActionsGoToTheirOwnKindInFlagOrderAndRepeatInEveryPlay) {
    Recorder r;
    player->Subscribe(&r);
    auto talk = Talk({kEvent | kSound, kMovie, kSound, kWait, kAnimation});
    talk->Action[2]->Repeat = 2;
    // The second round reuses the same action objects, so the isFinished and currentOccurence left
    // by the first must not carry over.
    for (int play = 0; play < 2; ++play) {
        r.calls.clear();
        std::int64_t at = Time::frameCount;
        auto f = [&](int n) { return " @" + std::to_string(at + n); };
        player->PlayScenario(talk, "2");
        engine->StepFrames(7);
        EXPECT_EQ(r.calls, (std::vector<std::string>{"event a1" + f(0), "movie a2" + f(1), "sound a3" + f(2),
                                                     "sound a3" + f(3), "wait a4" + f(4), "end 2" + f(7)}))
            << "play " << play << ": an action marked only as an animation is passed without stalling";
        EXPECT_EQ(talk->Action[2]->currentOccurence, 2);
    }
}

TEST_F(ScenarioPlaying, ATalkUnderWayIsNotRestartedAndAReplacementEndsAlone) {
    Recorder r;
    player->Subscribe(&r);
    auto first = Talk({kSound, kSound});
    player->PlayScenario(first, "1");
    engine->StepFrames(1);
    // The ignored calls pass tag 9, so a restart or a changed tag would show in the recorded end,
    // which still carries 1.
    player->PlayScenario(first, "9");
    engine->StepFrames(1);
    // The frame between its last action and its end: still under way.
    ASSERT_TRUE(player->actionsFinished);
    player->PlayScenario(first, "9");
    engine->StepFrames(1);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"sound a1" + F(0), "sound a2" + F(1), "end 1" + F(3)}));

    // Once ended the same talk plays again from its first action.
    r.calls.clear();
    player->PlayScenario(first, "1");
    EXPECT_EQ(r.calls, std::vector<std::string>{"sound a1" + F(3)});

    r.calls.clear();
    r.hold = true;
    auto second = Talk({kEvent});
    player->PlayScenario(second, "5");
    r.hold = false;
    // One action started in frame 3 and finished at once puts the end at 3 + 2 = 5.
    r.held.back()->isFinished = true;
    engine->StepFrames(4);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"event a1" + F(3), "end 5" + F(5)})) << "the dropped talk gets no end";
}

TEST_F(ScenarioPlaying, OnlyASkippableTalkUnderWayIsSkippedByNameOrByAnyName) {
    Recorder r;
    r.hold = true;
    player->Subscribe(&r);
    auto fixed = Talk({kSound}, false, "level1intro");
    auto skippable = Talk({kSound}, true, "level1advice");

    player->PlayScenario(fixed, "1");
    EXPECT_FALSE(player->Skip(""));
    player->PlayScenario(skippable, "5");
    EXPECT_FALSE(player->Skip("level1intro"));
    EXPECT_EQ(player->scenario, skippable);
    EXPECT_TRUE(player->Skip(""));
    EXPECT_EQ(player->scenario, nullptr);
    engine->StepFrames(3);
    // Skip sends its notice within the call, in frame 0, and leaves the updates running: three
    // steps, three updates.
    EXPECT_EQ(r.calls.back(), "skip level1advice" + F(0));
    int updates = r.updates;
    EXPECT_EQ(updates, 3) << "an idle player still updates its receivers";

    player->PlayScenario(skippable, "5");
    EXPECT_TRUE(player->Skip("level1advice"));
    player->PlayScenario(skippable, "5");
    r.held.back()->isFinished = true;
    engine->StepFrames(3);
    EXPECT_EQ(r.calls.back(), "end 5" + F(5));
    EXPECT_FALSE(player->Skip("")) << "after its end";
    // rfind with position 0 tests only the start of the text, so this looks for an end sent for
    // the replaced talk.
    for (const auto& c : r.calls) EXPECT_NE(c.rfind("end 1", 0), 0u) << c;
}

// With no action to play, the end needs one frame instead of two: the call in frame 0 ends in 1,
// the call in frame 1 ends in 2.
TEST_F(ScenarioPlaying, AnAbsentTalkEndsNextFrameAndAFinishedPlayerCallsNothing) {
    Recorder r;
    player->Subscribe(&r);
    player->PlayScenario(nullptr, "4");
    engine->StepFrames(1);
    EXPECT_EQ(r.calls, std::vector<std::string>{"end 4" + F(1)});
    player->PlayScenario(std::make_shared<Scenario>(), "3");
    engine->StepFrames(1);
    EXPECT_EQ(r.calls.back(), "end 3" + F(2)) << "a talk without actions ends the same way";

    r.calls.clear();
    r.hold = true;
    player->PlayScenario(Talk({kSound, kSound}), "1");
    int updates = r.updates;
    // Unlike Skip, FinishScenario also stops the updates and sends nothing: the one recorded call
    // is the sound played before it.
    player->FinishScenario();
    r.held.back()->isFinished = true;
    engine->StepFrames(5);
    EXPECT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.updates, updates);
}

// A Subscribe adds one entry to each of the eight lists, duplicates included, and an UnSubscribe
// takes out one per list: 3, then 2, then 1 for b alone.
TEST_F(ScenarioPlaying, UnsubscribingOneReceiverRemovesExactlyItsOperations) {
    Recorder a, b;
    player->Subscribe(&a);
    player->Subscribe(&b);
    player->Subscribe(&a);
    auto counts = [&] {
        return std::vector<size_t>{player->onUpdate.Count(),  player->skipScenario.Count(), player->endScenario.Count(),
                                   player->playEvent.Count(), player->playMovie.Count(),    player->playAnimation.Count(),
                                   player->playSound.Count(), player->playWait.Count()};
    };
    EXPECT_EQ(counts(), std::vector<size_t>(8, 3));
    player->UnSubscribe(&a);
    EXPECT_EQ(counts(), std::vector<size_t>(8, 2));
    player->UnSubscribe(&a);
    player->UnSubscribe(&a);
    EXPECT_EQ(counts(), std::vector<size_t>(8, 1));
    player->PlayScenario(Talk({kWait}), "2");
    engine->StepFrames(2);
    EXPECT_TRUE(a.calls.empty());
    EXPECT_EQ(b.calls, (std::vector<std::string>{"wait a1" + F(0), "end 2" + F(2)}));
}

// The first action is finished before the object goes, so the player moves on to the second with
// no live receiver. The dead entry leaves onUpdate without an UnSubscribe.
TEST_F(ScenarioPlaying, AReceiverDestroyedWithoutUnsubscribingIsNeverCalledAgain) {
    auto* level = GameObject::Create("Gone")->AddComponent<ScenarioReceiverProbe>();
    level->hold = true;
    player->Subscribe(level);
    auto talk = Talk({kSound, kSound});
    player->PlayScenario(talk, "1");
    ASSERT_EQ(level->held.size(), 1u);
    level->held[0]->isFinished = true;
    Object::Destroy(level->gameObject());
    engine->StepFrames(4);
    EXPECT_EQ(player->onUpdate.Count(), 0u);
    EXPECT_TRUE(talk->Action[1]->isFinished) << "with nobody left, the next action is finished by the player";
}

// The null entry sits at index 1 and uses up frame 1, so a2 goes out in frame 2 and the end in
// frame 4 rather than 3.
TEST_F(ScenarioPlaying, AnEmptyEntryInATalkIsReportedAndPassedOver) {
    Recorder r;
    player->Subscribe(&r);
    auto talk = Talk({kSound, kSound});
    talk->Action.insert(talk->Action.begin() + 1, nullptr);
    player->PlayScenario(talk, "1");
    engine->StepFrames(4);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "ScenarioPlayer :: PlaySingleAction :: action null"));
    EXPECT_EQ(r.calls, (std::vector<std::string>{"sound a1" + F(0), "sound a2" + F(2), "end 1" + F(4)}));
}
