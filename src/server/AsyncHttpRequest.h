#pragma once
// Sends one task to the server and waits for its reply at most `timeOut`
// seconds of frame time (paused time does not count). Whatever the outcome
// (reply, error, time-out) the task leaves the queue, the next one is sent,
// and only then the registered reply parser gets the result. Nothing is retried.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Describe.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "server/Task.h"

class TaskManager;

class AsyncHttpRequest : public vl::Component {
public:
    using Parser = std::function<void(const TaskPtr& task, const std::optional<std::string>& error,
                                      const std::optional<std::string>& response)>;
    static constexpr const char* NO_PARSER_MESSAGE =
        "NullReferenceException : Send request is impossible without add a callback function for the response parser "
        "[ScriptAsyncHttpRequest.eventCallbackParser += YOUR_FUNCTION]";
    static constexpr const char* TIME_OUT_ERROR = "timeOut";

    // Seconds of frame time a request may take.
    static inline double timeOut = 20.0;

    // The reply parser (safe against registration from several threads).
    static vl::EventToken AddParser(Parser parser);
    static bool RemoveParser(vl::EventToken token);
    static bool HasParser();

    static void Describe(vl::Describer<AsyncHttpRequest>& d);

    vl::Routine ExecuteAsyncHttpRequest(TaskPtr task, TaskManager* manager);
    vl::Routine PostGetRequest(TaskPtr task);
    // The headers of a POST: "Content-Type" when the task names one, else none.
    static std::vector<std::pair<std::string, std::string>> PerformHeaderRequest(const Task& task);
    void CallParserRequestManager(const TaskPtr& task, const std::optional<std::string>& error,
                                  const std::optional<std::string>& response);

private:
    vl::Ref<TaskManager> taskManager;
};
