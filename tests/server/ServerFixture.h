#pragma once
// A headless engine with the fake game server, the TaskManager object and a
// reply parser that records every result with the queue as it was then.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "learner/AccountManager.h"
#include "platform/core/Event.h"
#include "platform/scene/Resources.h"
#include "server/AsyncHttpRequest.h"
#include "server/ConstantRequest.h"
#include "server/RequestQueue.h"
#include "server/TaskManager.h"
#include "support/EngineFixture.h"
#include "support/FakeGameServer.h"

// A fresh account as in a first start (with the guest child's asset).
inline void StartFreshTestAccount() {
    auto guest = std::make_shared<vl::TextAsset>();
    guest->SetText("<KidData><Firstname>Pilo</Firstname></KidData>");
    vl::Resources::Register<vl::TextAsset>("DataFileGuest", guest);
    AccountManager::SimulateProcessRestartForTests();
}

class ServerTest : public EngineTest {
protected:
    struct Result {
        TaskPtr task;
        std::optional<std::string> error;
        std::optional<std::string> reply;
        // The queue's head and its state when the parser ran.
        TaskPtr headThen;
        int headStateThen = -1;
    };

    void SetUp() override {
        EngineTest::SetUp();
        StartFreshTestAccount();
        RequestQueue::Shared().ClearForTests();
        server = std::make_unique<FakeGameServer>(dataDir.string());
        parser = AsyncHttpRequest::AddParser([this](const TaskPtr& t, const auto& error, const auto& reply) {
            Result r{t, error, reply, nullptr, -1};
            if (RequestQueue::Shared().HaveTask()) {
                r.headThen = RequestQueue::Shared().GetFirstTask();
                r.headStateThen = r.headThen->State();
            }
            results.push_back(r);
        });
        manager = TaskManager::FindOrCreate();
    }
    void TearDown() override {
        AsyncHttpRequest::RemoveParser(parser);
        RequestQueue::Shared().ClearForTests();
        engine.reset();
        server.reset();
        EngineTest::TearDown();
    }

    static TaskPtr Post(const std::string& suffix, const std::string& body,
                        std::optional<std::string> contentType = std::string(Task::JSON_CONTENT_TYPE),
                        TypeTask type = TypeTask::TASK_EVENTS) {
        return std::make_shared<Task>(ConstantRequest::URL_API() + suffix, ConstantRequest::POST_REQUEST, type, body,
                                      body, std::move(contentType), nullptr);
    }
    static TaskPtr Get(const std::string& suffix, const std::string& query, TypeTask type = TypeTask::TASK_FETCH) {
        return std::make_shared<Task>(ConstantRequest::URL_API() + suffix, ConstantRequest::GET_REQUEST, type, query,
                                      query, nullptr);
    }
    // Steps until `n` results have come in (wall-clock bounded, no frame time spent waiting).
    void SettleUntil(size_t n) {
        for (int i = 0; i < 50 && results.size() < n; ++i) FakeGameServer::Settle(*engine);
    }

    std::unique_ptr<FakeGameServer> server;
    TaskManager* manager = nullptr;
    vl::EventToken parser = 0;
    std::vector<Result> results;
};
