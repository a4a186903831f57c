/*
 * Drives component routines and named invokes by stepping the engine by hand and comparing what a
 * recording component wrote. Its coroutines append text to a trace before and after their waits,
 * so the order and the frame numbers show when each one ran. The fixture makes a new object and
 * component for each test; a test starts a routine, advances frames, then reads the trace, the
 * handle or the engine's routine count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

using namespace vl;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> trace;
    static void Describe(Describer<Runner>& d) {
        // These names are what the string forms, StartRoutine("Loop", ...) and Invoke("Tick",
        // ...), use to find the methods.
        d.message("Tick", &Runner::Tick);
        d.message("Loop", &Runner::Loop);
    }
    void Tick() { trace.push_back("Tick@" + std::to_string(Time::frameCount)); }
    Routine Loop(std::string tag) {
        // Has no end of its own, so it runs until stopped. The tag is pushed before the wait,
        // which puts one entry in the trace during the start call itself.
        for (;;) {
            trace.push_back(tag);
            co_await NextFrame();
        }
    }
    Routine WaitThenMark(float s) {
        trace.push_back("start");
        co_await Wait(s);
        trace.push_back("woke@" + std::to_string(Time::frameCount));
    }
    Routine KillSelf() {
        co_await NextFrame();
        Object::Destroy(gameObject());
        // Runs after the owner's destroy call, inside the same resume, so the coroutine frame has
        // to outlive that call.
        trace.push_back("after destroy");
        co_await NextFrame();
        trace.push_back("never");
    }
    Routine Outer() {
        trace.push_back("outer start");
        RoutineHandle h = StartRoutine(WaitThenMark(0.1f));
        co_await h;
        trace.push_back("outer end");
    }
    Routine EndOfFrameWait() {
        co_await EndOfFrame();
        trace.push_back("end of frame " + std::to_string(Time::frameCount));
    }
};
VL_COMPONENT(Runner)

}  // namespace

class Routines : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        go = GameObject::Create("runner");
        r = go->AddComponent<Runner>();
    }
    GameObject* go;
    Runner* r;
};

TEST_F(Routines, RunsToItsFirstWaitWithinTheCallAndWakesOnTheFirstFrameAtTheTime) {
    engine->Step();  // frame 1
    r->StartRoutine(r->WaitThenMark(1.5f));
    EXPECT_EQ(r->trace, (std::vector<std::string>{"start"}));
    // Due at 1 + 1.5 * 60 = frame 91. These 89 steps reach frame 90, one short.
    engine->StepFrames(89);
    EXPECT_EQ(r->trace.size(), 1u) << "not before 1.5 s";
    engine->Step();
    ASSERT_EQ(r->trace.size(), 2u);
    EXPECT_EQ(r->trace[1], "woke@91") << "90 frames of 1/60 s after frame 1";
}

TEST_F(Routines, StopByNameStopsOnlyThatRoutine) {
    r->StartRoutine("Loop", Value("a"));
    // Same coroutine as above under another name, so the stop has to match the name given at the
    // start, not the function.
    r->StartRoutine(r->Loop("b"), "Other");
    engine->Step();
    r->StopRoutine("Loop");
    r->trace.clear();
    engine->StepFrames(2);
    EXPECT_EQ(r->trace, (std::vector<std::string>{"b", "b"}));
}

TEST_F(Routines, DestroyingOrDeactivatingTheOwnerStopsItsRoutines) {
    r->StartRoutine(r->Loop("x"));
    Object::Destroy(go);
    EXPECT_EQ(engine->routines().Count(), 0u) << "stopped with the destroy call";
    engine->StepFrames(2);

    GameObject* g2 = GameObject::Create("second");
    auto* r2 = g2->AddComponent<Runner>();
    r2->StartRoutine(r2->Loop("y"));
    g2->SetActive(false);
    g2->SetActive(true);
    // Drops the entry made by the start call; anything left later would come from a resumed loop.
    r2->trace.clear();
    engine->StepFrames(2);
    EXPECT_TRUE(r2->trace.empty()) << "deactivation ends the routines";
    EXPECT_EQ(engine->routines().Count(), 0u);
}

TEST_F(Routines, ARoutineMayDestroyItsOwnObject) {
    r->StartRoutine(r->KillSelf());
    Ref<Runner> ref(r);
    engine->StepFrames(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine->routines().Count(), 0u);
}

TEST_F(Routines, AwaitingAnotherRoutineResumesInTheFrameItEnds) {
    r->StartRoutine(r->Outer());
    engine->StepSeconds(0.2);
    ASSERT_GE(r->trace.size(), 4u);
    EXPECT_EQ(r->trace[0], "outer start");
    // Index 1 is the inner "start", so the outer routine's last entry is the fourth.
    EXPECT_EQ(r->trace[3], "outer end");
    EXPECT_EQ(r->trace[2].substr(0, 5), "woke@");
}

TEST_F(Routines, InvokeCallsByNameLaterAndCanBeCancelled) {
    r->Invoke("Tick", 0.5f);
    EXPECT_TRUE(r->IsInvoking("Tick"));
    engine->StepSeconds(0.6);
    EXPECT_EQ(r->trace.size(), 1u);
    r->Invoke("Tick", 0.5f);
    r->CancelInvoke("Tick");
    engine->StepSeconds(0.6);
    EXPECT_EQ(r->trace.size(), 1u);
}

TEST_F(Routines, EndOfFrameResumesAfterTheFramesUpdates) {
    engine->Step();
    r->StartRoutine(r->EndOfFrameWait());
    engine->Step();
    EXPECT_EQ(r->trace, (std::vector<std::string>{"end of frame 2"}));
}

TEST_F(Routines, WaitUntilKeepsWhatItsPredicateOwnsAliveExactlyOnce) {
    auto flag = std::make_shared<bool>(false);
    struct Waiter {
        static Routine Run(std::shared_ptr<bool> f) {
            // The predicate holds its own copy of the pointer beside the parameter, and both live
            // in the coroutine frame until it is released.
            auto ready = [f] { return *f; };
            co_await WaitUntil(ready);
        }
    };
    auto h = r->StartRoutine(Waiter::Run(flag));
    engine->StepFrames(2);
    EXPECT_TRUE(h.running());
    *flag = true;
    engine->StepFrames(2);
    EXPECT_TRUE(h.finished());
    EXPECT_EQ(flag.use_count(), 1) << "no copy left behind and none released twice";
}
