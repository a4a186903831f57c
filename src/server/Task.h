#pragma once
// One request to the game server as it waits in the queue, and the result
// handed to its callback.
#include <functional>
#include <memory>
#include <optional>
#include <string>

// Stored by name in the request files; the values are part of that format.
enum class TypeTask {
    TASK_ENTER = 1,
    TASK_FETCH = 2,
    TASK_PING = 3,
    TASK_SNEAKING = 4,
    TASK_LOGIN = 5,
    TASK_FB_LOGIN = 6,
    TASK_FORGOT_PASS = 7,
    TASK_LOGOUT = 8,
    TASK_EVENTS = 11,
    TASK_CHAIN = 12,
    TASK_SPOT = 13,
    TASK_CUSTOM = 14,
    TASK_SUPPORT = 15,
    TASK_VELLORAM_AR_SEND = 17,
    TASK_GET_RECORDED_SOUND = 21,
    TASK_POST_RECORDED_SOUND = 22,
};

// What the batch request carries after the pending changes.
enum class RequestChainType { None = 0, ChainOnly = 1, ChainAndFetch = 2, ChainAndLogOut = 3, ChainAndNonLogged = 4 };

// The result of one request, as its callback sees it.
class ResponseRequest {
public:
    ResponseRequest(std::optional<std::string> response, TypeTask typeTask, std::optional<std::string> error,
                    std::optional<std::string> param, bool successReq)
        : response_(std::move(response)),
          typeTask_(typeTask),
          error_(std::move(error)),
          param_(std::move(param)),
          successReq_(successReq) {}

    const std::optional<std::string>& Response() const { return response_; }
    TypeTask GetTypeTask() const { return typeTask_; }
    const std::optional<std::string>& Error() const { return error_; }
    // The body bytes that were sent.
    const std::optional<std::string>& Param() const { return param_; }
    bool SuccessRequest() const { return successReq_; }

private:
    std::optional<std::string> response_;
    TypeTask typeTask_;
    std::optional<std::string> error_;
    std::optional<std::string> param_;
    bool successReq_;
};

class Task;
using TaskPtr = std::shared_ptr<Task>;

class Task {
public:
    using Callback = std::function<void(const ResponseRequest&)>;
    static constexpr const char* JSON_CONTENT_TYPE = "application/json";

    // Made empty, as the stored form is read back.
    Task() = default;
    // `param`: a POST's body, or a GET's query text appended to `url` as it stands.
    // A null content type sends no "Content-Type" header at all.
    Task(std::string url, std::string typeRequest, TypeTask typeTask, std::string param, std::optional<std::string> json,
         std::optional<std::string> contentType, Callback callback);
    Task(std::string url, std::string typeRequest, TypeTask typeTask, std::string param, std::optional<std::string> json,
         Callback callback);
    Task(std::string url, std::string typeRequest, TypeTask typeTask, Callback callback);

    const std::string& TypeRequest() const { return typeRequest; }
    TypeTask GetTypeTask() const { return typeTask; }
    const std::string& GetUrl() const { return url; }
    const std::string& Param() const { return param; }
    const Callback& GetCallback() const { return callback; }
    int State() const { return state; }
    void SetState(int s) { state = s; }
    const std::optional<std::string>& Json() const { return json; }
    const std::optional<std::string>& ContentType() const { return contentType; }
    // "/" and the last path piece of the address; "" when it has no "/".
    std::string GetUrlSuffix() const;

    // The stored form: these fields, in this order.
    std::string url;
    std::string typeRequest;
    TypeTask typeTask = TypeTask::TASK_ENTER;
    std::string param;
    int state = 0;
    std::optional<std::string> json = std::string();
    RequestChainType requestChainType = RequestChainType::None;
    // Never stored.
    Callback callback;
    std::optional<std::string> contentType = std::string(JSON_CONTENT_TYPE);
};
