#include "server/AsyncHttpRequest.h"

#include <memory>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Http.h"
#include "server/CheckErrorResponse.h"
#include "server/ConstantRequest.h"
#include "server/TaskManager.h"
#include "services/AppSettings.h"

using namespace vl;

VL_COMPONENT(AsyncHttpRequest)

namespace {
std::mutex gParserMutex;
Event<const TaskPtr&, const std::optional<std::string>&, const std::optional<std::string>&>& Parsers() {
    static auto* e = new Event<const TaskPtr&, const std::optional<std::string>&, const std::optional<std::string>&>();
    return *e;
}

// Long enough that the frame-time limit always decides first; the client's
// own limit only ends a transfer nobody waits for any more.
constexpr long kTransferLimitMs = 120000;
}  // namespace

void AsyncHttpRequest::Describe(Describer<AsyncHttpRequest>&) {}

EventToken AsyncHttpRequest::AddParser(Parser parser) {
    std::lock_guard lock(gParserMutex);
    return Parsers().Add(std::move(parser));
}

bool AsyncHttpRequest::RemoveParser(EventToken token) {
    std::lock_guard lock(gParserMutex);
    return Parsers().Remove(token);
}

bool AsyncHttpRequest::HasParser() {
    std::lock_guard lock(gParserMutex);
    return !Parsers().empty();
}

std::vector<std::pair<std::string, std::string>> AsyncHttpRequest::PerformHeaderRequest(const Task& task) {
    std::vector<std::pair<std::string, std::string>> headers;
    if (task.ContentType()) headers.emplace_back("Content-Type", *task.ContentType());
    return headers;
}

Routine AsyncHttpRequest::ExecuteAsyncHttpRequest(TaskPtr task, TaskManager* manager) {
    taskManager = manager;
    co_await PostGetRequest(task);
}

Routine AsyncHttpRequest::PostGetRequest(TaskPtr task) {
    static const bool caChosen = [] {
        // A build made to talk to a local test server names its authority; others trust the system's.
        if (!AppSettings::serverCAFile().empty()) Http::SetCAFile(AppSettings::serverCAFile());
        return true;
    }();
    (void)caChosen;

    HttpRequest request;
    request.timeoutMs = kTransferLimitMs;
    request.connectTimeoutMs = kTransferLimitMs;
    if (task->TypeRequest() == ConstantRequest::POST_REQUEST) {
        request.method = "POST";
        request.url = task->GetUrl();
        request.body = task->Param();
        request.headers = PerformHeaderRequest(*task);
        // An empty value removes the form content type the client would add on its own.
        if (request.headers.empty()) request.headers.emplace_back("Content-Type", "");
    } else {
        request.method = "GET";
        request.url = task->GetUrl() + task->Param();
    }
    std::shared_ptr<HttpTransfer> transfer = Http::Send(std::move(request));

    // Frame time from the frame after the send: the one of the send itself had passed before it.
    double counter = 0;
    while (!transfer->isDone() && counter < timeOut) {
        co_await NextFrame();
        if (transfer->isDone()) break;
        counter += Time::deltaTime;
    }

    std::optional<std::string> error;
    std::optional<std::string> reply;
    if (transfer->isDone()) {
        if (transfer->unauthorized()) error = CheckErrorResponse::UNAUTHORIZED;
        else if (!transfer->error().empty()) error = transfer->error();
        else reply = transfer->body();
    } else {
        // The transfer is not cancelled; its late reply has nobody to go to.
        Log::Warning("AsyncHttpRequest : TimeOut");
        error = TIME_OUT_ERROR;
    }
    CallParserRequestManager(task, error, reply);
}

void AsyncHttpRequest::CallParserRequestManager(const TaskPtr& task, const std::optional<std::string>& error,
                                                const std::optional<std::string>& response) {
    task->SetState(ConstantRequest::STATE_RECEIVE);
    if (TaskManager* tm = taskManager.get()) tm->RemoveTask(task);
    Event<const TaskPtr&, const std::optional<std::string>&, const std::optional<std::string>&> parsers;
    {
        std::lock_guard lock(gParserMutex);
        parsers = Parsers();
    }
    parsers.Invoke(task, error, response);
}
