/*
 * Fills in a request's fields and cuts the last piece off its address; the shorter constructors
 * end in the longest one, which sets the starting state.
 */
#include "server/Task.h"

#include "server/ConstantRequest.h"

Task::Task(std::string url_, std::string typeRequest_, TypeTask typeTask_, std::string param_,
           std::optional<std::string> json_, std::optional<std::string> contentType_, Callback callback_)
    : url(std::move(url_)),
      typeRequest(std::move(typeRequest_)),
      typeTask(typeTask_),
      param(std::move(param_)),
      state(ConstantRequest::STATE_NONE),
      json(std::move(json_)),
      callback(std::move(callback_)),
      contentType(std::move(contentType_)) {}

Task::Task(std::string url_, std::string typeRequest_, TypeTask typeTask_, std::string param_,
           std::optional<std::string> json_, Callback callback_)
    : Task(std::move(url_), std::move(typeRequest_), typeTask_, std::move(param_), std::move(json_),
           std::string(JSON_CONTENT_TYPE), std::move(callback_)) {}

// The empty json passed here is present, not null, so a stored copy of the task keeps a json
// element.
Task::Task(std::string url_, std::string typeRequest_, TypeTask typeTask_, Callback callback_)
    : Task(std::move(url_), std::move(typeRequest_), typeTask_, std::string(), std::string(), std::move(callback_)) {}

// An address ending in "api/login" gives "/login", and one ending in a slash gives just "/".
std::string Task::GetUrlSuffix() const {
    auto slash = url.rfind('/');
    if (url.empty() || slash == std::string::npos) return "";
    return url.substr(slash);
}
