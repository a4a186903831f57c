/*
 * Runs the request queue against a fake HTTP server. A task goes to the task manager, the head of
 * the queue is sent, and its outcome comes back through a registered parser, which records the
 * task, the error or reply, and the queue's head at that moment. Replies are applied only as
 * frames are stepped, so the tests first wait for a request to reach the server and then step
 * until enough results are in. Other tests cover the parts around the queue: Task itself, the 401
 * exception, the sign-in decoder and the reachability check.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/DeviceInfo.h"
#include "server/CheckErrorResponse.h"
#include "server/DecodeJSON.h"
#include "server/ServerFixture.h"

using vl::Log;

TEST_F(ServerTest, TasksQueuedInOneFrameReachTheServerOneAtATimeInOrder) {
    // Holding the first reply keeps the head in flight, so the states of the two tasks behind it
    // can be looked at.
    server->NeverAnswer("/api/events");
    auto a = Post("/events", R"({"n":1})");
    auto b = Get("/fetch", "?token=t");
    auto c = Post("/support", R"({"n":3})");
    manager->AddTaskToExecute(a);
    manager->AddTaskToExecute(b);
    manager->AddTaskToExecute(c);
    // Adding to an empty queue sends at once, in the same call; the later tasks only join the
    // list.
    EXPECT_EQ(a->State(), ConstantRequest::STATE_SEND);
    EXPECT_EQ(b->State(), ConstantRequest::STATE_ADD_IN_LIST);
    EXPECT_EQ(c->State(), ConstantRequest::STATE_ADD_IN_LIST);

    ASSERT_TRUE(server->WaitForRequests(1));
    // Thirty frames give the queue every chance to send the second task too early.
    engine->StepFrames(30);
    EXPECT_EQ(server->requestCount(), 1u) << "nothing else leaves while the head is in flight";
    EXPECT_EQ(b->State(), ConstantRequest::STATE_ADD_IN_LIST);

    server->ReleaseHeld();
    SettleUntil(3);
    ASSERT_EQ(results.size(), 3u);
    const TaskPtr order[] = {a, b, c};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(results[i].task, order[i]);
        EXPECT_EQ(results[i].task->State(), ConstantRequest::STATE_RECEIVE);
        EXPECT_FALSE(results[i].error) << i;
        // The last task has no successor, so only the first two results have a next head to
        // compare.
        if (i < 2) {
            EXPECT_EQ(results[i].headThen, order[i + 1]) << "the finished task left the queue first";
            EXPECT_EQ(results[i].headStateThen, ConstantRequest::STATE_SEND) << "the next one left before this reply was read";
        }
    }
    auto seen = server->requests();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].path, "/api/events");
    EXPECT_EQ(seen[1].path, "/api/fetch");
    EXPECT_EQ(seen[2].path, "/api/support");
    EXPECT_FALSE(RequestQueue::Shared().HaveTask());
}

// The limit is counted in unpaused frame time. 600 + 599 frames at 60 per second make 19.98 s, and
// one more frame reaches 20 s. The 900 paused frames would add 15 s if they counted.
TEST_F(ServerTest, ASilentServerTimesOutAfterTwentySecondsOfFrameTimeAndTheLateReplyChangesNothing) {
    server->NeverAnswer("/api/events");
    auto a = Post("/events", "{}");
    auto b = Get("/fetch", "?token=");
    manager->AddTaskToExecute(a);
    manager->AddTaskToExecute(b);
    ASSERT_TRUE(server->WaitForRequests(1));

    // Frames while paused add no time, however many there are.
    engine->StepFrames(600);
    engine->SetPaused(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // wall time does not count either
    engine->StepFrames(900);
    engine->SetPaused(false);
    engine->StepFrames(599);
    EXPECT_TRUE(results.empty()) << "19.98 s of frame time is not yet 20";
    EXPECT_EQ(a->State(), ConstantRequest::STATE_SEND);

    engine->Step();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].task, a);
    EXPECT_EQ(results[0].error, std::optional<std::string>("timeOut"));
    EXPECT_FALSE(results[0].reply);
    EXPECT_EQ(results[0].headThen, b);
    EXPECT_EQ(results[0].headStateThen, ConstantRequest::STATE_SEND);
    EXPECT_TRUE(Log::Contains(vl::LogLevel::Warning, "AsyncHttpRequest : TimeOut"));
    ASSERT_TRUE(server->WaitForRequests(2)) << "the next task left at once";

    // The reply to the timed-out task is let go while the second task is the head; it must not be
    // taken for the second task's answer.
    server->ReleaseHeld();
    SettleUntil(2);
    // Extra rounds give the late reply time to show up, since a check made straight after the
    // second result could miss it.
    for (int i = 0; i < 5; ++i) FakeGameServer::Settle(*engine);
    ASSERT_EQ(results.size(), 2u) << "the late reply reached nobody";
    EXPECT_EQ(results[1].task, b);
    EXPECT_FALSE(results[1].error);
}

TEST_F(ServerTest, WhatTheServerReceivesForEachVerbAndContentType) {
    manager->AddTaskToExecute(Post("/events", R"({"k":"v"})"));
    // The third argument is the content type. Passing nullopt differs from leaving it out, which
    // gives "application/json".
    manager->AddTaskToExecute(Post("/words/fr/x", "raw bytes", std::nullopt, TypeTask::TASK_CUSTOM));
    manager->AddTaskToExecute(Get("/recordedSound", "?token=abc&names=papa,-C3-A9"));
    // An empty parameter string still sends the request, with an empty query.
    manager->AddTaskToExecute(Get("/fetch", ""));
    SettleUntil(4);
    auto seen = server->requests();
    ASSERT_EQ(seen.size(), 4u);

    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(seen[0].body, R"({"k":"v"})");
    EXPECT_EQ(seen[0].Json()["k"], "v");

    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_FALSE(seen[1].HasHeader("Content-Type")) << "a null content type sends none, not the client's form type";
    EXPECT_EQ(seen[1].body, "raw bytes");

    EXPECT_EQ(seen[2].method, "GET");
    EXPECT_EQ(seen[2].path, "/api/recordedSound");
    // The "?" only separates path from query and is not part of the recorded query. The escaped
    // name must not be encoded a second time.
    EXPECT_EQ(seen[2].query, "token=abc&names=papa,-C3-A9") << "the query bytes follow the address as they are";
    EXPECT_TRUE(seen[2].body.empty());
    EXPECT_FALSE(seen[2].HasHeader("Content-Type"));

    EXPECT_EQ(server->requestsTo("/api/fetch").size(), 1u);
    EXPECT_TRUE(seen[1].Json().is_null()) << "not JSON";
    EXPECT_EQ(seen[3].query, "");
    for (const auto& r : results) EXPECT_FALSE(r.error);
    // The log is checked for the token, the raw body and the JSON body, because none of the
    // request's content may be written there.
    for (const char* secret : {"token=abc", "raw bytes", "\"k\":\"v\""}) EXPECT_FALSE(Log::Contains(secret)) << secret;
}

// An HTTP error arrives as a text in `error`, with `reply` left empty, so a parser can tell the
// two outcomes apart without seeing a status code.
TEST_F(ServerTest, HttpErrorsReachTheParserAsErrorTextsWithoutTheirBody) {
    server->Reply("/api/enter", R"({"error":"bad password"})", 401);
    server->Reply("/api/fetch", R"({"error":"boom"})", 500);
    manager->AddTaskToExecute(Post("/enter", "{}", std::string("application/json"), TypeTask::TASK_ENTER));
    manager->AddTaskToExecute(Get("/fetch", "?token="));
    SettleUntil(2);
    ASSERT_EQ(results.size(), 2u);

    ASSERT_TRUE(results[0].error);
    EXPECT_EQ(*results[0].error, CheckErrorResponse::UNAUTHORIZED);
    EXPECT_FALSE(results[0].reply);
    try {
        // The parser gets the 401 as plain text; this call is what turns that text into an
        // exception, whose message is the shorter "401 Unauthorized".
        CheckErrorResponse::CheckUnauthorizedException(*results[0].error);
        ADD_FAILURE() << "a 401 must throw";
    } catch (const UnauthorizedAccessException& e) {
        EXPECT_EQ(e.Message(), "401 Unauthorized");
    }

    EXPECT_EQ(results[1].error, std::optional<std::string>("500 Internal Server Error"));
    EXPECT_FALSE(results[1].reply) << "the body of an error is dropped";
}

TEST(CheckErrorResponseTest, OnlyTheWholeUnauthorizedTextThrows) {
    std::string unauthorized = CheckErrorResponse::UNAUTHORIZED;
    EXPECT_THROW(CheckErrorResponse::CheckUnauthorizedException(unauthorized), UnauthorizedAccessException);
    // The match is on the whole string. A trailing space, a missing first character and even the
    // bare "401 Unauthorized" all pass without a throw.
    for (const std::string& other : {std::string("timeOut"), std::string("401 Unauthorized"), std::string(""),
                                     unauthorized + " ", unauthorized.substr(1), std::string("500 Internal Server Error")})
        EXPECT_NO_THROW(CheckErrorResponse::CheckUnauthorizedException(other)) << other;
}

TEST(TaskTest, UrlSuffixIsTheLastPathPiece) {
    struct Case {
        const char* url;
        const char* suffix;
    };
    // The suffix runs from the last slash to the end and includes the slash. "/api/events" gives
    // "/events", a trailing slash gives "/" alone, and a text with no slash gives nothing.
    const Case cases[] = {
        {"", ""},
        {"https://api.example/api/events", "/events"},
        {"no-slash-at-all", ""},
        {"https://api.example/api/velloram/arpdfsend", "/arpdfsend"},
        {"https://api.example/api/", "/"},
        {"/fetch", "/fetch"},
    };
    for (const auto& c : cases) {
        Task t(c.url, ConstantRequest::POST_REQUEST, TypeTask::TASK_EVENTS, nullptr);
        EXPECT_EQ(t.GetUrlSuffix(), c.suffix) << c.url;
    }
}

// An empty text and a missing one are different here. A task built without a body has the JSON "",
// while the custom form, given nullopt, has no JSON and no content type at all.
TEST(TaskTest, TheThreeFormsAndTheEmptyOne) {
    Task empty;
    EXPECT_EQ(empty.GetUrl(), "");
    EXPECT_EQ(empty.TypeRequest(), "");
    EXPECT_TRUE(empty.Param().empty());
    EXPECT_EQ(empty.Json(), std::optional<std::string>(""));
    EXPECT_EQ(empty.State(), ConstantRequest::STATE_NONE);

    Task bare("u", ConstantRequest::GET_REQUEST, TypeTask::TASK_SPOT, nullptr);
    EXPECT_EQ(bare.Json(), std::optional<std::string>(""));
    EXPECT_EQ(bare.ContentType(), std::optional<std::string>("application/json"));
    Task custom("u", ConstantRequest::POST_REQUEST, TypeTask::TASK_CUSTOM, "b", std::nullopt, std::nullopt, nullptr);
    EXPECT_FALSE(custom.ContentType());
    EXPECT_FALSE(custom.Json());
    EXPECT_EQ(custom.requestChainType, RequestChainType::None);
}

TEST_F(ServerTest, WithoutAParserTheHeadWaitsForOne) {
    // With the fixture's parser gone, nobody could read a reply, so the head must stay queued and
    // unsent.
    AsyncHttpRequest::RemoveParser(parser);
    auto a = Post("/events", "{}");
    manager->AddTaskToExecute(a);
    EXPECT_TRUE(Log::Contains(vl::LogLevel::Error, "Send request is impossible without add a callback function"));
    EXPECT_EQ(a->State(), ConstantRequest::STATE_ADD_IN_LIST) << "not stuck as sent with nobody to read it";
    EXPECT_EQ(server->requestCount(), 0u);

    // The new parser is stored in the fixture's own handle. It records no queue head, hence the
    // nullptr and -1 in each result.
    parser = AsyncHttpRequest::AddParser([this](const TaskPtr& t, const auto& e, const auto& r) {
        results.push_back({t, e, r, nullptr, -1});
    });
    // Asks the queue by hand to try its head again; the task added earlier is sent without being
    // queued a second time.
    manager->PerformTask();
    SettleUntil(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].task, a);
}

TEST_F(ServerTest, TheTaskManagerIsOneKeptObjectMadeFromItsTemplate) {
    vl::GameObject* go = vl::GameObject::Find("TaskManager");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<TaskManager>(), manager);
    EXPECT_NE(go->GetComponent<AsyncHttpRequest>(), nullptr);
    EXPECT_FALSE(Log::Contains("Prefabs/TaskManager not found"));
    EXPECT_EQ(TaskManager::FindOrCreate(), manager);
    // Loading another scene destroys ordinary objects, so getting the same pointer back shows that
    // the manager is kept.
    ASSERT_TRUE(engine->LoadScene("SceneLanguage"));
    EXPECT_EQ(TaskManager::FindOrCreate(), manager) << "it survives scene loads";
}

// The sign-in reply read from the wire: every kind of trouble leaves the account as it was.
TEST_F(ServerTest, SignInRepliesFromTheServer) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool success;
    };
    // Only a 200 with a usable token signs in. The 500 case carries a token in its body on
    // purpose, to show that the body of an error is not read.
    const Case cases[] = {
        {"token", 200, FakeGameServer::Bodies::Token("tok-1"), true},
        {"no token", 200, FakeGameServer::Bodies::NoToken, false},
        {"empty object", 200, "{}", false},
        {"token of the wrong type", 200, FakeGameServer::Bodies::WrongTypes, false},
        {"not JSON", 200, FakeGameServer::Bodies::NotJson, false},
        {"server error", 500, R"({"token":"tok-2"})", false},
        {"rejected", 401, "{}", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a known email and no token, so a failed sign-in that touched
        // either would show.
        AccountManager::Shared().InitializeAccount(std::string("before@example.com"), std::nullopt);
        server->Reply("/api/enter", c.body, c.status);
        std::string sent = R"({"apiKey":"k","user":{"email":"parent@example.com","password":"secret1"}})";
        results.clear();
        manager->AddTaskToExecute(Post("/enter", sent, std::string("application/json"), TypeTask::TASK_ENTER));
        SettleUntil(1);
        ASSERT_EQ(results.size(), 1u);
        std::string failure;
        // The decoder is given the JSON that was sent as well as the reply; the email expected
        // after a success is the one in that request.
        bool ok = DecodeJSON::DecodeJSON_requestEnter(results[0].error, results[0].reply, results[0].task->Json(), &failure);
        EXPECT_EQ(ok, c.success);
        auto& account = AccountManager::Shared();
        if (c.success) {
            EXPECT_EQ(account.TokenAccount(), std::optional<std::string>("tok-1"));
            EXPECT_EQ(account.EmailAccount(), std::optional<std::string>("parent@example.com"));
        } else {
            EXPECT_FALSE(failure.empty()) << "a failure always has a text for the screens";
            // Only the 401 may produce the text that raises the exception. The other failures must
            // not be mistaken for a rejected account.
            if (c.status == 401)
                EXPECT_THROW(CheckErrorResponse::CheckUnauthorizedException(failure), UnauthorizedAccessException);
            else
                EXPECT_NO_THROW(CheckErrorResponse::CheckUnauthorizedException(failure));
            EXPECT_FALSE(account.TokenAccount());
            EXPECT_EQ(account.EmailAccount(), std::optional<std::string>("before@example.com"));
        }
        // Neither the password nor a token may reach the log, whether the sign-in worked or not.
        EXPECT_FALSE(Log::Contains("secret1"));
        EXPECT_FALSE(Log::Contains("tok-"));
    }
}

namespace {
// Ties frame time to the wall clock. In the other server tests frames run as fast as they can, so
// a delay on the server would not show in game time.
class RealtimeServerTest : public ServerTest {
protected:
    void Customize(vl::EngineOptions& o) override { o.realtime = true; }
};
}  // namespace

// Paced to the wall clock, a real reply takes its real time in frames too.
TEST_F(RealtimeServerTest, ASlowReplyArrivesAfterItsWallTimeInFrames) {
    server->Delay("/api/fetch", 0.3, FakeGameServer::Bodies::Fetch("p@example.com"));
    double start = vl::Time::time;
    manager->AddTaskToExecute(Get("/fetch", "?token="));
    // The frame limit ends the loop if no reply comes, and the size check below then fails instead
    // of the test hanging.
    for (int i = 0; i < 600 && results.empty(); ++i) engine->Step();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].error);
    // The bound is a little under the 0.3 s delay, to leave room for the grain of a frame.
    EXPECT_GE(vl::Time::time - start, 0.28);
}

TEST(InternetConnectionCheckerTest, FollowsTheDevicesReachability) {
    using vl::NetworkReachability;
    for (auto [r, reachable] : {std::pair{NetworkReachability::NotReachable, false},
                                std::pair{NetworkReachability::ReachableViaCarrierDataNetwork, true},
                                std::pair{NetworkReachability::ReachableViaLocalAreaNetwork, true}}) {
        vl::DeviceInfo::SetReachabilityOverride(r);
        EXPECT_EQ(InternetConnectionChecker::CanReachInternet(), reachable);
    }
    // The override is global, so it is taken back before other tests ask for the network.
    vl::DeviceInfo::ResetReachabilityOverride();
}
