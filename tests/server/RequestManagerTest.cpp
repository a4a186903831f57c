// The request manager against the fake server: routing of events, the kept
// request files, the batch request and when callbacks run.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "server/RequestFixture.h"
#include "server/ThreadedJob.h"
#include "services/FileManager.h"

using vl::Log;
using ordered_json = nlohmann::ordered_json;

namespace {

// Joins a file name to the folder UseFixtureFiles copies from. It doesn't check that the file
// exists, so a wrong name shows up as an exception from the copy_file call that uses the path.
std::string Fixture(const std::string& name) {
    return std::string(VELLORAM_TEST_FIXTURES) + "/requests/" + name;
}

}  // namespace

// ---- the kept request files ----

TEST_F(RequestTest, SignedOutAnEventIsKeptForLaterAndItsCallbackNeverRuns) {
    // The flag is captured by reference and nothing here calls SignIn, so the event is made on the
    // fresh account that ServerTest::SetUp leaves, which has no token.
    bool called = false;
    RequestManager::Shared().RequestEventEndGame("chat", "s", "e", "1", 2, true, false, 1, 0, "", [&](const auto&) {
        called = true;
    }, std::nullopt);
    // A request sent by mistake would need a few rounds to reach the server. Checking the count
    // straight after the call would pass without proving anything.
    for (int i = 0; i < 5; ++i) FakeGameServer::Settle(*engine);
    EXPECT_EQ(server->requestCount(), 0u);
    EXPECT_FALSE(called);
    auto kept = NonLoggedRequestManager::Shared().Tasks();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->State(), ConstantRequest::STATE_ADD_IN_LIST);
    EXPECT_EQ(kept[0]->GetTypeTask(), TypeTask::TASK_EVENTS);
    EXPECT_EQ(kept[0]->GetUrlSuffix(), "/events");
    auto body = ordered_json::parse(*kept[0]->Json());
    // The token is stored as null because nobody was signed in when the event was made. The batch
    // fills it in later, as the ChainAndNonLogged case further down checks.
    EXPECT_TRUE(body["token"].is_null());
    EXPECT_EQ(body["event"]["data"]["word"], "chat");
    EXPECT_EQ(kept[0]->Param(), *kept[0]->Json()) << "the body bytes come back from their Base64";
    // The two files are kept apart: an event made signed out leaves the cache file uncreated, and
    // a failed signed-in event does the reverse in the next test.
    EXPECT_FALSE(std::filesystem::exists(ConstantPath::PATH_CACHE_REQUESTS()));
    // 0600 is read and write for the owner alone. FileMode gives -1 when stat fails, so this also
    // fails if the file was not written.
    EXPECT_EQ(FileMode(ConstantPath::PATH_REQUESTS_NOT_LOGGED_IN()), 0600);
}

TEST_F(RequestTest, SignedInAFailedEventLandsInTheCacheAndItsCallbackGetsTheError) {
    SignIn();
    struct Case {
        const char* name;
        bool never;
    };
    // Both rounds share one account and one cache file, with nothing cleared in between. That is
    // why two tasks are expected after the loop.
    for (Case c : {Case{"server error", false}, Case{"no answer", true}}) {
        SCOPED_TRACE(c.name);
        if (c.never) server->NeverAnswer("/api/events");
        else server->Reply("/api/events", "{\"error\":\"boom\"}", 500);
        // Declared inside the loop so that each case starts empty. Otherwise the second StepUntil
        // would return at once on the first case's answer.
        std::optional<ResponseRequest> got;
        RequestManager::Shared().RequestEventEndGame("chat", "s", "e", "1", 2, true, false, 1, 0, "", [&](const auto& r) {
            got = r;
        }, "coin");
        if (c.never) {
            // The server's count runs over the whole test: the server-error case made request 1,
            // so this one is request 2. It must have arrived before the clock jumps, or the
            // time-out would not be that of a request the server is holding.
            ASSERT_TRUE(server->WaitForRequests(2));
            engine->StepSeconds(21);
            // The held request now gets an ordinary answer, after the client has given up. The
            // checks below still expect a failure, so the late success must not replace the
            // time-out.
            ReleaseLate("/api/events");
        }
        ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
        EXPECT_FALSE(got->SuccessRequest());
        EXPECT_TRUE(got->Error() && !got->Error()->empty());
        EXPECT_FALSE(got->Response());
    }
    auto cached = CacheRequestManager::Shared().Tasks();
    ASSERT_EQ(cached.size(), 2u) << "both failures, in the order they failed";
    // The kept state differs from the signed-out path: a task that went out and failed is stored
    // as STATE_RECEIVE, one that was not sent as STATE_ADD_IN_LIST.
    for (const auto& t : cached) EXPECT_EQ(t->State(), ConstantRequest::STATE_RECEIVE);
    // An event made while signed in is stored with its token already in the body, so it needs no
    // filling in when a batch carries it.
    EXPECT_EQ(ordered_json::parse(*cached[0]->Json())["token"], Token);
    EXPECT_EQ(FileMode(ConstantPath::PATH_CACHE_REQUESTS()), 0600);
    EXPECT_FALSE(std::filesystem::exists(ConstantPath::PATH_REQUESTS_NOT_LOGGED_IN()));
}

TEST_F(RequestTest, TheStoredLayoutIsUtf16InElementOrderWithoutANullJson) {
    TaskList list;
    // The list starts without a value, so it has to be given one before the push_back calls below
    // can go through the arrow.
    list.tasks.emplace();
    auto withJson = std::make_shared<Task>(ConstantRequest::URL_API() + "/events", "POST", TypeTask::TASK_EVENTS,
                                           "{\"a\":1}", std::string("{\"a\":1}"), nullptr);
    withJson->SetState(3);
    // The counterpart of the first task: an empty param, no Json at all and a chain type set by
    // hand, to show how an absent value differs from an empty one on disk.
    auto nullJson = std::make_shared<Task>(ConstantRequest::URL_API() + "/chain", "POST", TypeTask::TASK_CHAIN, "",
                                           std::nullopt, nullptr);
    nullJson->requestChainType = RequestChainType::ChainAndNonLogged;
    list.tasks->push_back(withJson);
    list.tasks->push_back(nullJson);
    ASSERT_TRUE(CacheRequestManager::Shared().SetCacheRequests(list));

    std::string bytes = ReadAll(ConstantPath::PATH_CACHE_REQUESTS());
    ASSERT_GE(bytes.size(), 2u);
    // FF FE is the byte order mark of little-endian UTF-16. The casts matter where char is signed:
    // there the byte FF would read as -1 and not compare equal to 255.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xFE);
    pugi::xml_document doc;
    ASSERT_TRUE(FileManager::LoadDocument(ConstantPath::PATH_CACHE_REQUESTS(), doc));
    std::vector<std::vector<std::string>> names;
    // The document nests one TaskList element inside another, and the Task elements sit in the
    // inner one. A reader that looks one level up finds no tasks.
    for (auto task : doc.child("TaskList").child("TaskList").children("Task")) {
        names.emplace_back();
        for (auto e : task.children()) names.back().push_back(e.name());
    }
    using V = std::vector<std::string>;
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], (V{"url", "typeRequest", "typeTask", "param", "state", "json", "requestChainType"}));
    // The json element is left out altogether for the null value rather than written empty. That
    // is what lets the task read back below with no Json instead of an empty string.
    EXPECT_EQ(names[1], (V{"url", "typeRequest", "typeTask", "param", "state", "requestChainType"}));
    auto task0 = doc.child("TaskList").child("TaskList").child("Task");
    // The param is stored as Base64 of its bytes. The 7 bytes of {"a":1} make two full groups of
    // three and one byte over, so 12 characters ending in two padding signs.
    EXPECT_STREQ(task0.child_value("param"), "eyJhIjoxfQ==");
    EXPECT_STREQ(task0.child_value("typeTask"), "TASK_EVENTS");

    // Reads the same file back through the manager, so a change to the layout has to keep writer
    // and reader in step, including the absent Json and the chain type.
    auto back = CacheRequestManager::Shared().Tasks();
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0]->Json(), std::optional<std::string>("{\"a\":1}"));
    EXPECT_EQ(back[0]->State(), 3);
    EXPECT_FALSE(back[1]->Json());
    EXPECT_EQ(back[1]->GetTypeTask(), TypeTask::TASK_CHAIN);
    EXPECT_EQ(back[1]->requestChainType, RequestChainType::ChainAndNonLogged);
}

TEST_F(RequestTest, AnUnreadableFileCountsAsEmptyAndAnAppendStartsAFreshList) {
    // copy_file without an overwrite option throws if the target exists, so this relies on the
    // test starting with no kept file.
    std::filesystem::copy_file(Fixture("unreadable.xml"), ConstantPath::PATH_REQUESTS_NOT_LOGGED_IN());
    // The two readers report the same bad file differently: this one gives back nothing, while
    // Tasks() gives an empty list that callers can loop over.
    EXPECT_FALSE(NonLoggedRequestManager::Shared().GetNonLoggedInKidRequest());
    EXPECT_TRUE(NonLoggedRequestManager::Shared().Tasks().empty());
    // With nobody signed in, the purchase takes the keep-for-later path and has to append to a
    // file that can't be read. The single task found afterwards shows that the old content was
    // replaced, not added to.
    RequestManager::Shared().RequestEventPurchase("word", "store", "chat", nullptr);
    auto kept = NonLoggedRequestManager::Shared().Tasks();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ordered_json::parse(*kept[0]->Json())["event"]["type"], "purchase");
}

// ---- the batch body ----

TEST_F(RequestTest, TheBatchCarriesChildEntriesThenCachedEventsThenItsKindsTail) {
    SignIn();
    // This Lina has an id and a pending update, so she should travel as a PUT to /kids/k-1.
    // UpdateUserData replaces the child that SignIn created, which is why the lists below hold a
    // single POST to /kids, for Noa.
    auto lina = std::make_shared<KidData>();
    lina->id = "k-1";
    lina->firstname = "Lina";
    lina->SetFlagUpdate(KidFlagUpdate::STATE_UPDATE);
    AccountManager::Shared().UpdateUserData(std::string("parent@example.com"), std::vector<KidDataPtr>{lina}, lina);
    // Creating Noa leaves the current child as it was: the kept event below still receives k-1.
    // She was added after Lina, yet her creation comes first in the batch.
    AccountManager::Shared().CreateLocalKid("Noa");
    UseFixtureFiles();

    struct Case {
        RequestChainType type;
        std::vector<std::string> resources;
    };
    const std::string fetch = "/fetch?token=" + Token;
    // The first four entries are the same for every kind: creation, update, two cached events.
    // ChainOnly ends with a fetch just like ChainAndFetch, because a creation is on board; None,
    // ChainAndLogOut and ChainAndNonLogged get no fetch despite it.
    const std::vector<Case> cases = {
        {RequestChainType::None, {"/kids", "/kids/k-1", "/events", "/events"}},
        {RequestChainType::ChainOnly, {"/kids", "/kids/k-1", "/events", "/events", fetch}},
        {RequestChainType::ChainAndFetch, {"/kids", "/kids/k-1", "/events", "/events", fetch}},
        {RequestChainType::ChainAndLogOut, {"/kids", "/kids/k-1", "/events", "/events", "/logout"}},
        {RequestChainType::ChainAndNonLogged, {"/kids", "/kids/k-1", "/events", "/events", "/events"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Building a batch doesn't use up what it carries. The five rounds read the same files and
        // children, and each still finds two cached events and Noa's creation.
        auto content = EncodeJSON::BuildRequestChain(c.type);
        ASSERT_TRUE(content.body);
        auto body = ordered_json::parse(*content.body);
        std::vector<std::string> resources;
        for (const auto& r : body["requests"]) resources.push_back(r["resource"]);
        EXPECT_EQ(resources, c.resources);
        EXPECT_EQ(content.cachedCarried, 2u);
        EXPECT_TRUE(content.carriesCreate) << "Noa is new";
        const auto& requests = body["requests"];
        EXPECT_EQ(requests[0]["method"].get<std::string>(), "POST");
        EXPECT_EQ(requests[1]["method"].get<std::string>(), "PUT");
        // Lina, the current child, is k-1, but the event keeps k-7. Cached events were made for a
        // known child, so only the events kept from before sign-in get their ids filled in.
        EXPECT_EQ(requests[2]["body"]["event"]["data"]["kidId"], "k-7") << "a cached event travels as it was stored";
        // Such an event still takes its place in the batch and counts towards cachedCarried, so 2
        // is expected above although one of the bodies is null.
        EXPECT_TRUE(requests[3]["body"].is_null()) << "a stored body that is not an object";
        // Index 4 is the tail entry, which kind None doesn't have, so each check on it is guarded
        // by the kind. Logging out sends the token in the body, whereas the fetch has it in the
        // query string.
        if (c.type == RequestChainType::ChainAndLogOut) EXPECT_EQ(requests[4]["body"]["token"], Token);
        if (c.type == RequestChainType::ChainAndFetch) EXPECT_FALSE(requests[4].contains("body"));
        if (c.type == RequestChainType::ChainAndNonLogged) {
            EXPECT_EQ(requests[4]["body"]["token"], Token) << "the sign-in token is filled in";
            EXPECT_EQ(requests[4]["body"]["event"]["data"]["kidId"], "k-1") << "the current child's id is filled in";
            EXPECT_EQ(requests[4]["body"]["event"]["data"]["label"], "l,u");
            EXPECT_EQ(content.nonLoggedCarried, 1u);
        }
    }
}

TEST_F(RequestTest, WithoutACurrentChildAKeptEventKeepsItsStoredKidId) {
    SignIn();
    // Leaves the account signed in but without children, so the token can be filled in while there
    // is no current child to take an id from.
    AccountManager::Shared().UpdateUserData(std::string("parent@example.com"), std::vector<KidDataPtr>{}, nullptr);
    ASSERT_FALSE(AccountManager::Shared().CurrentKid());
    UseFixtureFiles();
    auto content = EncodeJSON::BuildRequestChain(RequestChainType::ChainAndNonLogged);
    ASSERT_TRUE(content.body);
    // The parsed document is a temporary that ends with this statement, so auto has to copy the
    // entry out; a reference would dangle. The kept event is the tail of this kind and therefore
    // comes last.
    auto last = ordered_json::parse(*content.body)["requests"].back();
    EXPECT_EQ(last["body"]["token"], Token);
    // Token and child id are filled in independently: a missing child leaves the stored null in
    // place and doesn't hold the event back.
    EXPECT_TRUE(last["body"]["event"]["data"]["kidId"].is_null());
}

TEST_F(RequestTest, FetchAloneIsOneGetAndNothingToSendOrSignedOutAnswersBeforeReturning) {
    SignIn();
    // Marks the child as sent so that it adds no entry. With no fixture files copied either, the
    // fetch is all that can be in the batch.
    AccountManager::Shared().SetAllKidsSent();
    auto content = EncodeJSON::BuildRequestChain(RequestChainType::ChainAndFetch);
    ASSERT_TRUE(content.body);
    auto body = ordered_json::parse(*content.body);
    ASSERT_EQ(body["requests"].size(), 1u);
    EXPECT_EQ(body["requests"][0]["method"], "GET");
    EXPECT_EQ(body["requests"][0]["resource"], "/fetch?token=" + Token);
    EXPECT_FALSE(body["requests"][0].contains("body"));
    EXPECT_FALSE(EncodeJSON::BuildRequestChain(RequestChainType::ChainOnly).body) << "a sent child alone";

    std::vector<ResponseRequest> got;
    auto keep = [&](const ResponseRequest& r) { got.push_back(r); };
    // With nothing to send there is no request to wait for, so the callback runs inside this call.
    // The size is checked next without stepping a frame, and a caller must expect its callback
    // before RequestChain returns.
    RequestManager::Shared().RequestChain(keep, RequestChainType::ChainOnly);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Error(), std::optional<std::string>("emptyChain"));
    AccountManager::Shared().LogOut();
    // This kind had a body a few lines above while signed in, so the refusal comes from the
    // missing token and not from an empty batch.
    RequestManager::Shared().RequestChain(keep, RequestChainType::ChainAndFetch);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].Error(), std::optional<std::string>("invalidToken"));
    EXPECT_EQ(got[1].GetTypeTask(), TypeTask::TASK_CHAIN);
    EXPECT_FALSE(got[1].SuccessRequest());
    EXPECT_FALSE(got[1].Response());
    EXPECT_FALSE(got[1].Param());
    // Gives a request that slipped out time to arrive before the count is read, so that the zero
    // means something.
    for (int i = 0; i < 3; ++i) FakeGameServer::Settle(*engine);
    EXPECT_EQ(server->requestCount(), 0u);
}

// ---- the batch reply ----

TEST_F(RequestTest, ASuccessRemovesOnlyWhatTheBatchCarriedAndMarksOnlyUnchangedChildrenSent) {
    KidDataPtr lina = SignIn();
    UseFixtureFiles();
    server->NeverAnswer("/api/chain");
    std::optional<ResponseRequest> got;
    RequestManager::Shared().RequestChain([&](const auto& r) { got = r; }, RequestChainType::ChainAndNonLogged);
    // The batch body must have been built and sent before the changes below. Without this wait,
    // Noa or the late event could end up in the first batch and the test would prove nothing.
    ASSERT_TRUE(server->WaitForRequests(1));

    // While the reply is pending: an event fails, another is made signed out... and the child plays on.
    auto late = std::make_shared<Task>(ConstantRequest::URL_API() + "/events", "POST", TypeTask::TASK_EVENTS, "{}",
                                       std::string("{\"late\":true}"), nullptr);
    late->SetState(ConstantRequest::STATE_RECEIVE);
    // The same task goes into both files, since a ChainAndNonLogged batch clears from both. Each
    // file must lose what was carried and keep this one.
    CacheRequestManager::Shared().Append(late);
    NonLoggedRequestManager::Shared().Append(late);
    KidDataPtr noa = AccountManager::Shared().CreateLocalKid("Noa");

    // The answer is set before the held request is let go, so that the release has something to
    // deliver.
    server->Reply("/api/chain", FakeGameServer::Bodies::Chain());
    server->ReleaseHeld();
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
    EXPECT_TRUE(got->SuccessRequest());
    auto cached = CacheRequestManager::Shared().Tasks();
    ASSERT_EQ(cached.size(), 1u) << "only the late event is left";
    EXPECT_EQ(cached[0]->Json(), std::optional<std::string>("{\"late\":true}"));
    ASSERT_EQ(NonLoggedRequestManager::Shared().Tasks().size(), 1u);
    EXPECT_EQ(lina->flagSend, KidFlagSend::STATE_SEND) << "carried and unchanged";
    EXPECT_EQ(noa->flagSend, KidFlagSend::STATE_NONE) << "made after the body";

    // The next batch carries what this one did not.
    got.reset();
    RequestManager::Shared().RequestChain([&](const auto& r) { got = r; }, RequestChainType::ChainOnly);
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
    auto sent = server->requestsTo("/api/chain");
    ASSERT_EQ(sent.size(), 2u);
    auto second = ordered_json::parse(sent[1].body)["requests"];
    // Three kinds of entry can be here: Noa's creation, the late cached event and the fetch that a
    // creation brings. The checks read the first two. The late copy among the signed-out events is
    // not part of a ChainOnly batch.
    ASSERT_GE(second.size(), 2u);
    EXPECT_EQ(second[0]["body"]["kid"]["firstName"], "Noa");
    EXPECT_EQ(second[1]["body"]["late"], true);
    // Once the last cached event has been carried, the file is removed rather than left with an
    // empty list.
    EXPECT_FALSE(std::filesystem::exists(ConstantPath::PATH_CACHE_REQUESTS()));
}

TEST_F(RequestTest, AFailedBatchLeavesBothFilesByteForByteAndEveryFlag) {
    KidDataPtr lina = SignIn();
    UseFixtureFiles();
    // The raw bytes are compared, not the parsed tasks, so a failure that rewrote a file with the
    // same tasks in another layout would be noticed too.
    const std::string cacheBefore = ReadAll(ConstantPath::PATH_CACHE_REQUESTS());
    const std::string nonLoggedBefore = ReadAll(ConstantPath::PATH_REQUESTS_NOT_LOGGED_IN());
    struct Case {
        const char* name;
        int status;
        const char* body;
        bool never;
    };
    // Three ways to fail: an error status, a good status with a body that doesn't parse, and no
    // answer in time. The middle one shows that status 200 alone must not clear the files.
    for (Case c : {Case{"500", 500, "{}", false}, Case{"not JSON", 200, FakeGameServer::Bodies::NotJson, false},
                   Case{"time-out", 200, "{}", true}}) {
        SCOPED_TRACE(c.name);
        if (c.never) server->NeverAnswer("/api/chain");
        else server->Reply("/api/chain", c.body, c.status);
        std::optional<ResponseRequest> got;
        RequestManager::Shared().RequestChain([&](const auto& r) { got = r; }, RequestChainType::ChainAndNonLogged);
        if (c.never) {
            // The count is cumulative: the two cases before this one made one request each, so the
            // held one is the third.
            ASSERT_TRUE(server->WaitForRequests(3));
            engine->StepSeconds(21);
            ReleaseLate("/api/chain");
        }
        ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
        EXPECT_FALSE(got->SuccessRequest());
        EXPECT_TRUE(got->Error()) << "a failure always names itself";
        EXPECT_EQ(ReadAll(ConstantPath::PATH_CACHE_REQUESTS()), cacheBefore);
        EXPECT_EQ(ReadAll(ConstantPath::PATH_REQUESTS_NOT_LOGGED_IN()), nonLoggedBefore);
        EXPECT_EQ(lina->flagSend, KidFlagSend::STATE_NONE);
        EXPECT_EQ(lina->FlagUpdate(), KidFlagUpdate::STATE_CREATE);
        // Must hold before the next round, because a batch asked for while one is outstanding is
        // queued instead of sent. A flag left set here would stall the following case.
        EXPECT_FALSE(RequestManager::Shared().ChainOutstanding());
    }
}

TEST_F(RequestTest, ABatchThatCreatedAChildGivesItItsIdEvenWhenItPlayedMeanwhile) {
    KidDataPtr lina = SignIn();
    server->NeverAnswer("/api/chain");
    std::optional<ResponseRequest> got;
    RequestManager::Shared().RequestChain([&](const auto& r) { got = r; }, RequestChainType::ChainOnly);
    ASSERT_TRUE(server->WaitForRequests(1));
    auto first = ordered_json::parse(server->requestsTo("/api/chain")[0].body)["requests"];
    // The POST for Lina and the GET after it. The reply built below needs one result for each, in
    // the same order.
    ASSERT_EQ(first.size(), 2u) << "a creation brings the fetch along";
    EXPECT_EQ(first[1]["method"], "GET");

    lina->state->rewardGold = 3;  // played while the reply was on its way
    // Moves the child from creation to update while its creation is still on the way. The reply
    // must then give it the id without marking the newer change as sent.
    lina->SetFlagUpdate(KidFlagUpdate::STATE_UPDATE);
    // The 1 puts one empty result before the fetch, so the array reads: {} for the creation, then
    // the fetched child with id k-42.
    ReplyChainFetching("[{\"id\":\"k-42\",\"firstName\":\"Lina\"}]", 1);
    server->ReleaseHeld();
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
    ASSERT_TRUE(got->SuccessRequest());
    // Taken from the account again instead of through lina, so the checks apply to whichever
    // object is current after the reply was merged.
    KidDataPtr now = AccountManager::Shared().CurrentKid();
    ASSERT_TRUE(now);
    EXPECT_EQ(now->id, std::optional<std::string>("k-42"));
    EXPECT_EQ(now->state->rewardGold, 3) << "the device's progress is kept";
    EXPECT_EQ(now->flagSend, KidFlagSend::STATE_NONE) << "still to send";
    auto next = EncodeJSON::BuildRequestChain(RequestChainType::ChainOnly);
    ASSERT_TRUE(next.body);
    auto entries = ordered_json::parse(*next.body)["requests"];
    // A lone PUT: the child now has an id, so there is no creation and hence no fetch added to
    // ChainOnly.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["method"], "PUT") << "never a second POST /kids";
    EXPECT_EQ(entries[0]["resource"], "/kids/k-42");
    auto saved = FileManager::DeserializeData<UserData>(ConstantPath::PATH_USER_DATA());
    ASSERT_TRUE(saved && saved->kids);
    // The fetched child was merged into the device's own. Two children here would mean the
    // server's copy had been added beside it.
    EXPECT_EQ(saved->kids->size(), 1u);
}

// ---- when callbacks run ----

TEST_F(RequestTest, AtOnceKindsAnswerInTheReplysFrameWorkerKindsLaterWithTheChangeOnDisk) {
    SignIn();
    std::map<TypeTask, std::int64_t> replyFrame, callbackFrame;
    // Parsers run as a reply comes in, which gives the frame to compare each callback with. The
    // maps are keyed by task type because two requests are under way.
    auto frames = AsyncHttpRequest::AddParser([&](const TaskPtr& t, const auto&, const auto&) {
        replyFrame[t->GetTypeTask()] = vl::Time::frameCount;
    });
    std::optional<std::string> savedId;
    std::vector<std::string> order;
    auto watch = AccountManager::Shared().OnUserDataUpdate.Add([&] { order.push_back("notify"); });
    RequestManager::Shared().RequestFeedback("{}", [&](const ResponseRequest& r) {
        callbackFrame[r.GetTypeTask()] = vl::Time::frameCount;
        EXPECT_TRUE(r.SuccessRequest());
    });
    server->Reply("/api/fetch", FakeGameServer::Bodies::Fetch("parent@example.com",
                                                              "[{\"id\":\"k-9\",\"firstName\":\"Lina\"}]"));
    RequestManager::Shared().RequestFetch([&](const ResponseRequest& r) {
        callbackFrame[r.GetTypeTask()] = vl::Time::frameCount;
        order.push_back("callback");
        EXPECT_TRUE(r.SuccessRequest());
        // The file is read inside the callback on purpose. Read after the wait, it could not show
        // whether saving came before the callback or after it.
        auto saved = FileManager::DeserializeData<UserData>(ConstantPath::PATH_USER_DATA());
        if (saved && saved->kids && !saved->kids->empty()) savedId = saved->kids->front()->id;
    });
    ASSERT_TRUE(StepUntil([&] { return callbackFrame.count(TypeTask::TASK_FETCH) > 0; }));
    // The parser refers to this test's local map, so it has to be taken off before the function
    // ends. The watch on OnUserDataUpdate is removed for the same reason.
    AsyncHttpRequest::RemoveParser(frames);
    EXPECT_EQ(callbackFrame[TypeTask::TASK_SUPPORT], replyFrame[TypeTask::TASK_SUPPORT]);
    // A fetch reply is handed to a worker first and its callback follows in a later frame, while
    // feedback is answered in the frame of its reply, so code must not count on both timings being
    // alike.
    EXPECT_GT(callbackFrame[TypeTask::TASK_FETCH], replyFrame[TypeTask::TASK_FETCH]);
    EXPECT_EQ(savedId, std::optional<std::string>("k-9")) << "DataFile.xml held the change before the callback";
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "notify"}));
    AccountManager::Shared().OnUserDataUpdate.Remove(watch);
}

TEST_F(RequestTest, AThrowingCallbackIsLoggedAndSkipsTheUpdateNotice) {
    SignIn();
    int notices = 0;
    auto watch = AccountManager::Shared().OnUserDataUpdate.Add([&] { ++notices; });
    bool called = false;
    RequestManager::Shared().RequestFetch([&](const ResponseRequest&) {
        called = true;
        throw std::runtime_error("menu went away");
    });
    // Waiting for the call alone would be too early: the notice comes after the callback, so the
    // watcher object must be gone before a count of zero means it was skipped.
    ASSERT_TRUE(StepUntil([&] { return called && !vl::GameObject::Find(ThreadChecker::OBJECT_NAME); }));
    EXPECT_TRUE(Log::Contains(vl::LogLevel::Error, "ThreadedJob :: Exception on Finished : menu went away"));
    EXPECT_EQ(notices, 0);
    AccountManager::Shared().OnUserDataUpdate.Remove(watch);
}

TEST_F(RequestTest, AThrowingReaderStillAnswersWithAFailureAndLeavesNoWatcher) {
    SignIn();
    // The reply is meant to get past the transport and fail while the worker reads it, which is
    // why the log entry checked below says Run, where the throwing callback gave Finished.
    server->Reply("/api/fetch", FakeGameServer::Bodies::WrongTypes);
    std::optional<ResponseRequest> got;
    std::int64_t frame = -1;
    RequestManager::Shared().RequestFetch([&](const ResponseRequest& r) {
        got = r;
        frame = vl::Time::frameCount;
    });
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
    EXPECT_FALSE(got->SuccessRequest());
    EXPECT_FALSE(got->Response());
    ASSERT_TRUE(got->Error());
    EXPECT_NE(got->Error()->find("not"), std::string::npos) << *got->Error();
    EXPECT_EQ(got->GetTypeTask(), TypeTask::TASK_FETCH);
    EXPECT_TRUE(Log::Contains(vl::LogLevel::Error, "ThreadedJob :: Exception on Run : "));
    // The callback can run while its watcher object still exists, so one more step is given before
    // looking for it.
    engine->Step();
    EXPECT_FALSE(vl::GameObject::Find(ThreadChecker::OBJECT_NAME));
    EXPECT_EQ(AccountManager::Shared().CurrentKid()->firstname, std::optional<std::string>("Lina")) << "nothing applied";
}

TEST_F(RequestTest, ASignedInSyncLogsNeitherTokenNorEmailNorBodies) {
    SignIn();
    UseFixtureFiles();
    bool done = false;
    // Four requests that between them handle the token, the email address and event bodies. The
    // batch also carries the kept files, so their content passes through the same logging.
    RequestManager::Shared().RequestEventEndGame("chat", "s", "e", "1", 2, true, false, 1, 0, "", nullptr, std::nullopt);
    RequestManager::Shared().RequestFetch(nullptr);
    RequestManager::Shared().RequestForgotPassword(std::string("parent@example.com"), nullptr);
    RequestManager::Shared().RequestChain([&](const auto&) { done = true; }, RequestChainType::ChainAndNonLogged);
    ASSERT_TRUE(StepUntil([&] { return done; }));
    for (const auto& line : Log::History()) {
        EXPECT_EQ(line.text.find(Token), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("parent@example.com"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("endLevel"), std::string::npos) << line.text;
    }
    // Shows that logging did take place. Without it, the loop above would also pass on an empty
    // history.
    EXPECT_TRUE(Log::Contains(vl::LogLevel::Info, "ScriptTA_requestManager => EVENT END Param : "));
}

TEST_F(RequestTest, ABatchAskedForWhileAnotherIsOutstandingIsBuiltOnlyOnceThatOneIsDone) {
    SignIn();
    UseFixtureFiles();
    server->NeverAnswer("/api/chain");
    std::vector<std::string> order;
    RequestManager::Shared().RequestChain([&](const auto&) { order.push_back("first"); }, RequestChainType::ChainAndFetch);
    // The first batch must be with the server before the second is asked for, since it is the
    // outstanding one that makes the second wait.
    ASSERT_TRUE(server->WaitForRequests(1));
    RequestManager::Shared().RequestChain([&](const auto&) { order.push_back("second"); },
                                          RequestChainType::ChainAndNonLogged);
    EXPECT_TRUE(order.empty()) << "queued, not answered";
    // Ten frames in which a second batch could wrongly go out. The first is still held, so the
    // server must have seen one request.
    engine->StepFrames(10);
    EXPECT_EQ(server->requestsTo("/api/chain").size(), 1u);

    server->Reply("/api/chain", FakeGameServer::Bodies::Chain());
    server->ReleaseHeld();
    ASSERT_TRUE(StepUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    auto sent = server->requestsTo("/api/chain");
    ASSERT_EQ(sent.size(), 2u);
    auto second = ordered_json::parse(sent[1].body)["requests"];
    // Built when it was asked for, this batch would have had four entries: the child, two cached
    // events and the kept one. Built after the first succeeded, it has the kept one alone, which a
    // ChainAndFetch batch does not carry.
    ASSERT_EQ(second.size(), 1u) << "the child and the cached events went with the first: " << second.dump();
    EXPECT_EQ(second[0]["body"]["event"]["data"]["word"], "lune") << "only the event kept before sign-in";
}

// Workers apply replies while the main thread renames, adds children, saves and keeps events.
class RequestWorkers : public RequestTest {};

TEST_F(RequestWorkers, RepliesAppliedBesideMainThreadChangesTearNoFileAndLoseNoChild) {
    KidDataPtr lina = SignIn();
    // Failing events keep adding to the cache file while successful batches take from it, so both
    // kinds of write meet on the same file.
    server->Reply("/api/events", "{\"error\":\"down\"}", 500);
    // Batches without a fetch: the device's list is the only one, so every child must stay.
    server->Reply("/api/chain", FakeGameServer::Bodies::Chain("[{\"body\":{}}]"));
    constexpr int N = 12;
    int answered = 0;
    for (int i = 0; i < N; ++i) {
        RequestManager::Shared().RequestEventEndGame("chat", "s", "e", "1", 1, true, false, 1, 0, "", nullptr, std::nullopt);
        // Some of these may wait behind an earlier batch or find nothing to send. Each still
        // answers its callback once, so the total must come to N.
        RequestManager::Shared().RequestChain([&](const auto&) { ++answered; }, RequestChainType::ChainOnly);
        AccountManager::Shared().CreateLocalKid("Kid" + std::to_string(i));
        if (KidDataPtr current = AccountManager::Shared().CurrentKid()) current->Rename("Lina" + std::to_string(i));
        auto kept = std::make_shared<Task>(ConstantRequest::URL_API() + "/events", "POST", TypeTask::TASK_EVENTS, "{}",
                                           std::string("{}"), nullptr);
        // Adds to the signed-out file from the main thread while workers may be applying replies.
        // ChainOnly batches don't carry these events, so none of the N may be missing at the end.
        NonLoggedRequestManager::Shared().Append(kept);
        engine->Step();
    }
    // All three conditions are needed before the files are read: the callbacks have run, no batch
    // is still queued or under way, and no watcher is left whose worker could be writing.
    ASSERT_TRUE(StepUntil([&] {
        return answered == N && !RequestManager::Shared().ChainOutstanding() &&
               !vl::GameObject::Find(ThreadChecker::OBJECT_NAME);
    }, 400));

    auto saved = FileManager::DeserializeData<UserData>(ConstantPath::PATH_USER_DATA());
    ASSERT_TRUE(saved && saved->kids) << "DataFile.xml reads whole";
    std::vector<std::string> names;
    for (const auto& k : *saved->kids)
        if (k && k->firstname) names.push_back(*k->firstname);
    // Each round added one child, Kid0 to Kid11. A worker saving a list it had read before an
    // addition would drop one of them here.
    for (int i = 0; i < N; ++i)
        EXPECT_NE(std::find(names.begin(), names.end(), "Kid" + std::to_string(i)), names.end()) << i;
    EXPECT_NE(std::find(names.begin(), names.end(), "Lina" + std::to_string(N - 1)), names.end())
        << "the last rename stands";
    EXPECT_EQ(NonLoggedRequestManager::Shared().Tasks().size(), static_cast<size_t>(N));
    // The cache may have been emptied by the last batch, which removes the file, so its absence is
    // a valid end. If it is there, it must parse.
    if (FileManager::FileExists(ConstantPath::PATH_CACHE_REQUESTS()))
        EXPECT_TRUE(CacheRequestManager::Shared().GetCacheRequests()) << "requestsCache.xml reads whole";
}

TEST_F(RequestTest, ACallbackThatThrowsOnTheMainThreadStallsNothing) {
    std::vector<bool> got;
    // The result is recorded before the throw, so a missing entry would mean the callback did not
    // run, not that its exception lost the value.
    RequestManager::Shared().RequestFeedback("{}", [&](const ResponseRequest& r) {
        got.push_back(r.SuccessRequest());
        throw std::runtime_error("form went away");
    });
    RequestManager::Shared().RequestFeedback("{}", [&](const ResponseRequest& r) { got.push_back(r.SuccessRequest()); });
    // The second answer can only come if the queue moves on past the callback that threw. A stall
    // would use up the tries and fail here.
    ASSERT_TRUE(StepUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got, (std::vector<bool>{true, true}));
    EXPECT_TRUE(Log::Contains(vl::LogLevel::Error, "RequestManager :: callback failed : form went away"));
}
