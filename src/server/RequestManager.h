#pragma once
// The client of the game server: one operation per request. Each builds its
// body, wraps it in a Task and queues it; the reply comes back to
// ParserResponse. Sign-in, forgotten password, custom, support and
// recorded-word upload replies are read on the main thread in the frame they
// arrive; fetch, batch, event, promotion-image and recorded-word download
// replies are read on a worker (one ThreadedJob each) and their callback runs
// on the main thread in a later frame, once every change they make is saved.
// A worker reader that fails still answers its caller, with a failed result.
//
// End-of-level and purchase events are queued when signed in, kept in
// "NotLoggedInRequests.xml" when not, and kept in "requestsCache.xml" when
// their sending fails; both files travel inside the batch request.
//
// At most one batch is outstanding, from the building of its body until its
// reply has been applied: a batch asked for meanwhile is built and sent once
// it is done, so no batch ever carries what another one still carries.
//
// Main thread only, except what the worker jobs do.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "server/EncodeJSON.h"
#include "server/Task.h"

class RequestManager {
public:
    using Callback = Task::Callback;
    using OptStr = std::optional<std::string>;

    static constexpr const char* INVALID_TOKEN = "invalidToken";
    static constexpr const char* EMPTY_CHAIN = "emptyChain";
    // The error text of a reply its reader could not take, before the reason.
    static constexpr const char* READER_FAILED = "readerFailed: ";

    static RequestManager& Shared();

    static std::string ConvertStringToByte(const std::string& text) { return text; }
    void ExecuteTask(const TaskPtr& task);
    void ParserResponse(const TaskPtr& task, const OptStr& error, const OptStr& response);

    void RequestEnter(const OptStr& emailUser, const OptStr& passwordUser, Callback callback);
    void RequestFetch(Callback callback);
    void RequestForgotPassword(const OptStr& email, Callback callback);
    void RequestCustom(const std::string& url, const std::string& jsonParam, bool methodPOST, const OptStr& contentType,
                       Callback callback);
    void RequestChain(Callback callback, RequestChainType type);
    void RequestEventEndGame(const OptStr& word, const OptStr& startTime, const OptStr& endTime, const OptStr& exercice,
                             int level, bool success, bool abort, int tryCount, int clueCount, const OptStr& label,
                             Callback callback, const OptStr& extra);
    void RequestEventPurchase(const OptStr& kind, const OptStr& purchaseFrom, const OptStr& label, Callback callback);
    void RequestSpot(Callback callback);
    void RequestFeedback(const std::string& json, Callback callback);
    // The parents' guide by e-mail: `callback` learns whether the server took it.
    void RequestVelloramArSend(const OptStr& accessToken, const OptStr& kidName, const OptStr& language,
                               Callback callback);
    void RequestGetRecordedSounds(const std::vector<std::string>& words, Callback callback);
    void RequestPostRecordedSound(const std::string& word, Callback callback);

    void PutInNonLoggedInKidTaskList(const TaskPtr& task);
    void eraseCache();

    // A batch is being built, waits in the queue or its reply is being applied.
    bool ChainOutstanding() const { return chainOutstanding_; }

    // Tests: no batch outstanding, none waiting, as in a new process.
    static void ResetForTests();

private:
    RequestManager();
    struct PendingChain {
        Callback callback;
        RequestChainType type;
    };
    void ExecuteOrSaveEventTask(const std::string& json, Callback callback);
    void SendChain(Callback callback, RequestChainType type);
    void ChainEnded();
    void StartWorker(const TaskPtr& task, const OptStr& error, const OptStr& response);

    bool chainOutstanding_ = false;
    // The content of the outstanding batch, read by its worker.
    std::shared_ptr<EncodeJSON::ChainContent> chainContent_;
    std::deque<PendingChain> pendingChains_;
    vl::EventToken parserToken_ = 0;
};
