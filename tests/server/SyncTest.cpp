// The garden's periodic batch and the end-of-level events of the exercise
// scenes, against the fake server.
#include <gtest/gtest.h>

#include <filesystem>

#include "exercises/ExerciseWordsFixture.h"
#include "exercises/framework/GameManager.h"
#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "learner/WordFixture.h"
#include "learner/WordProvider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "server/RequestFixture.h"
#include "server/ScriptEventTracker.h"
#include "server/SendRequestFetch.h"
#include "server/ThreadedJob.h"
#include "server/TovrinAnalytics.h"
#include "support/ContentFixture.h"
#include "world/GardenFixture.h"

using vl::Log;
using ordered_json = nlohmann::ordered_json;

namespace {

// Counts lines, not occurrences: a line holding the fragment twice adds one. Nothing is cleared
// here, so the count covers the whole log history.
size_t Count(const std::string& fragment) {
    size_t n = 0;
    for (const auto& line : Log::History())
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace

// Runs a lone SendRequestFetch on a bare object instead of loading the garden scene, so the timing
// of its batches can be checked without the rest of the menu.
class PeriodicSync : public RequestTest {
protected:
    void SetUp() override {
        RequestTest::SetUp();
        garden = vl::GameObject::Create("Menu");
        garden->AddComponent<SendRequestFetch>();
    }
    // Game time runs to `t` in half seconds; every reply that is not held back is
    // delivered and applied on the way.
    void RunTo(double t, bool held = false) {
        // `t` is an absolute game time, so callers add their offset to a saved start. With `held`
        // set the wait for the chain is skipped, because a reply the server keeps back would leave
        // it outstanding however many frames ran.
        while (vl::Time::time < t) {
            engine->StepSeconds(0.5);
            if (!held) StepUntil([] { return !RequestManager::Shared().ChainOutstanding(); });
        }
    }
    std::vector<ordered_json> Batches() const {
        std::vector<ordered_json> out;
        for (const auto& r : server->requestsTo("/api/chain")) out.push_back(ordered_json::parse(r.body)["requests"]);
        return out;
    }
    // Both fields must match exactly, so a resource that carries a query, such as the fetch with
    // its token, is not counted under its bare path.
    static size_t CountResource(const ordered_json& requests, const std::string& method, const std::string& resource) {
        size_t n = 0;
        for (const auto& r : requests)
            if (r["method"] == method && r["resource"] == resource) ++n;
        return n;
    }
    vl::GameObject* garden = nullptr;
};

TEST_F(PeriodicSync, SignedInTheGardenSendsABatchWithTheFetchEveryFifteenSeconds) {
    SignIn();
    const double start = vl::Time::time;
    struct Mark {
        double at;
        size_t batches;
    };
    // The first batch leaves at once, the next at 15 s and 30 s. Each tick is probed half a second
    // before and after: 14.5 still shows 1 batch, 15.5 shows 2, and 40 still shows 3 because the
    // next is due at 45.
    for (Mark m : {Mark{0.5, 1}, Mark{14.5, 1}, Mark{15.5, 2}, Mark{29.5, 2}, Mark{30.5, 3}, Mark{40, 3}}) {
        RunTo(start + m.at);
        EXPECT_EQ(server->requestsTo("/api/chain").size(), m.batches) << m.at;
    }
    for (const auto& batch : Batches()) {
        ASSERT_FALSE(batch.empty());
        EXPECT_EQ(batch.back()["resource"], "/fetch?token=" + Token);
    }
    EXPECT_EQ(Count("SendRequestFetch error"), 0u);
}

TEST_F(PeriodicSync, SignedOutTheGardenSendsNothingAndWarnsEveryFifteenSeconds) {
    // Warnings fall at 0, 15 and 30 s, which makes the three expected after 40 s.
    RunTo(vl::Time::time + 40);
    EXPECT_EQ(server->requestCount(), 0u);
    EXPECT_EQ(Count("SendRequestFetch error invalidToken"), 3u);
}

TEST_F(PeriodicSync, SlowRepliesNeverOverlapAndNothingIsSentTwiceOrLost) {
    SignIn();
    UseFixtureFiles();
    std::filesystem::remove(ConstantPath::PATH_REQUESTS_NOT_LOGGED_IN());
    // The batch sent at 0 s stays unanswered until ReleaseHeld, which keeps the chain outstanding
    // across the 15 s tick.
    server->NeverAnswer("/api/chain");
    const double start = vl::Time::time;
    RunTo(start + 5, true);
    AccountManager::Shared().CreateLocalKid("Noa");  // added while the first reply is pending
    RunTo(start + 18, true);
    ASSERT_TRUE(server->WaitForRequests(1));
    ASSERT_EQ(server->requestsTo("/api/chain").size(), 1u) << "the 15 s tick waited for the reply";

    // The reply names Lina but not Noa, so applying it has to merge with the saved children rather
    // than replace the list.
    ReplyChainFetching("[{\"id\":\"k-1\",\"firstName\":\"Lina\"}]", 3);
    server->ReleaseHeld();
    ASSERT_TRUE(StepUntil([] { return !RequestManager::Shared().ChainOutstanding(); }));
    // Held again before the clock moves on, so the batch of the 30 s tick stays pending while it
    // is inspected.
    server->NeverAnswer("/api/chain");
    auto saved = FileManager::DeserializeData<UserData>(ConstantPath::PATH_USER_DATA());
    ASSERT_TRUE(saved && saved->kids);
    EXPECT_EQ(saved->kids->size(), 2u) << "Noa, made while the reply was on its way, is kept";

    RunTo(start + 40, true);
    server->WaitForRequests(2);
    auto batches = Batches();
    ASSERT_EQ(batches.size(), 2u) << "at 0 s and at 30 s, never two at once";
    // The totals run over both batches, so a child or an event repeated in the second one would
    // raise them.
    size_t linaPosts = 0, events = 0;
    for (const auto& b : batches) {
        for (const auto& r : b)
            if (r["resource"] == "/kids" && r["body"]["kid"]["firstName"] == "Lina") ++linaPosts;
        events += CountResource(b, "POST", "/events");
    }
    EXPECT_EQ(linaPosts, 1u);
    EXPECT_EQ(events, 2u) << "each cached event once";
    EXPECT_EQ(batches[1][0]["body"]["kid"]["firstName"], "Noa") << "the next batch carries the new child";
    ReleaseLate("/api/chain");
}

TEST_F(PeriodicSync, AReplyAfterTheGardenWasLeftChangesTheAccountOnly) {
    SignIn();
    server->NeverAnswer("/api/chain");
    // One frame is enough, as the first batch does not wait for the interval. The garden is then
    // destroyed with that request still in flight.
    engine->Step();
    ASSERT_TRUE(server->WaitForRequests(1));
    vl::Object::DestroyImmediate(garden);
    ReplyChainFetching("[{\"id\":\"k-5\",\"firstName\":\"Lina\"}]", 1);
    server->ReleaseHeld();
    ASSERT_TRUE(StepUntil([] { return !RequestManager::Shared().ChainOutstanding(); }));
    // The chain belongs to the shared RequestManager, not to the destroyed component, so the reply
    // is still applied and the current child gets her id.
    EXPECT_EQ(AccountManager::Shared().CurrentKid()->id, std::optional<std::string>("k-5"));
    EXPECT_EQ(Count("SendRequestFetch error"), 0u);
}

// The real garden, signed out: it makes no request at all.
class GardenSync : public GardenTest {};

TEST_F(GardenSync, SignedOutTheRealGardenMakesNoRequest) {
    FakeGameServer server(dataDir.string());
    RequestManager::ResetForTests();
    LoadGarden();
    ASSERT_NE(vl::GameObject::FindObjectOfType<SendRequestFetch>(), nullptr) << "beside the menu's MenuKidUpdate";
    // 31 s covers the ticks at 0, 15 and 30 s, hence three warnings.
    engine->StepSeconds(31);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(Count("SendRequestFetch error invalidToken"), 3u);
    // The engine is torn down here rather than in TearDown, because the local server dies when the
    // test body ends.
    engine.reset();
    RequestManager::ResetForTests();
}

// The tracker in the build's exercise-1 scene; signed out, its event lands in "NotLoggedInRequests.xml".
class EndLevelEvent : public ExerciseWordsTest {
protected:
    void SetUp() override {
        ExerciseWordsTest::SetUp();
        AccountManager::SimulateProcessRestartForTests();
        RequestManager::ResetForTests();
    }
    void TearDown() override {
        // The scene goes before the shared manager is reset, so no component of it runs against
        // the fresh one.
        engine.reset();
        RequestManager::ResetForTests();
        ExerciseWordsTest::TearDown();
    }
};

TEST_F(EndLevelEvent, TheEventCountsTriesJoinsTheSelectionAndPaysACoinOnlyForAFinishedWord) {
    struct Case {
        const char* name;
        int wrongs;
        std::vector<std::string> selection;
        bool finishes;
        int tryCount;
        const char* label;
    };
    // tryCount is the wrong answers plus the last try: 0 gives 1 and 3 gives 4. The selection is
    // joined with commas, so "ch" and "at" become "ch,at", and an empty selection gives an empty
    // label.
    const Case cases[] = {
        {"clean", 0, {}, false, 1, ""},
        {"three wrongs", 3, {"ch", "at"}, true, 4, "ch,at"},
    };
    // Kept events pile up over the cases, one after the first and two after the second, so the
    // newest is read from the back.
    size_t n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engine->LoadScene("SceneExercise1"));
        engine->StepFrames(2);
        auto* manager = vl::GameObject::Find("GameManager")->GetComponent<GameManager>();
        auto* tracker = manager->GetComponent<ScriptEventTracker>();
        ASSERT_NE(tracker, nullptr);
        const std::string started = tracker->startTime;
        EXPECT_FALSE(started.empty());
        WordDataPtr word = words->wordSelected();
        ASSERT_TRUE(word);
        // One wrong answer climbs from a child and the other two go straight to the manager; all
        // three must reach the same count.
        for (int i = 0; i < c.wrongs; ++i) {
            if (i == 0) {
                // A prop inside the manager sends its wrong answer up the tree.
                vl::GameObject* prop = vl::GameObject::Create("Prop");
                prop->transform()->SetParent(manager->transform());
                prop->SendMessageUpwards("WrongAnswer");
            } else {
                manager->gameObject()->SendMessage("WrongAnswer");
            }
        }
        manager->selection = c.selection;
        // Finishing the word is what earns the coin. In the other case the `extra` key is absent,
        // not empty, though the event still reports success.
        if (c.finishes) word->FinishExercise("1", true);
        tracker->EndExercise(false);

        auto kept = NonLoggedRequestManager::Shared().Tasks();
        ASSERT_EQ(kept.size(), ++n);
        auto data = ordered_json::parse(*kept.back()->Json())["event"]["data"];
        EXPECT_EQ(data["tryCount"], c.tryCount);
        EXPECT_EQ(data["clueCount"], 0);
        EXPECT_EQ(data["label"], c.label);
        EXPECT_EQ(data.contains("extra"), c.finishes);
        if (c.finishes) EXPECT_EQ(data["extra"], "coin");
        EXPECT_EQ(data["exercice"], "1");
        EXPECT_EQ(data["level"], 1) << "the LevelInfo of the current level";
        EXPECT_EQ(data["word"], word->Text());
        EXPECT_EQ(data["start"], started) << "the scene's start";
        EXPECT_GE(data["end"].get<std::string>(), started);
        EXPECT_EQ(data["success"], true);
        EXPECT_EQ(data["abort"], false);
    }
}
