#pragma once
// One HTTP exchange: the request as sent and, once done, the reply. Its
// state changes on the main thread only (when the engine delivers the
// completions at the start of a frame); the transfer itself runs on the
// network worker.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace vl {

class Image;

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    // A header with an empty value is not sent and removes the client's own
    // (a POST without a content type: {"Content-Type", ""}).
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Whole exchange, and connection alone.
    long timeoutMs = 30000;
    long connectTimeoutMs = 10000;
};

class HttpTransfer {
public:
    using Completion = std::function<void(HttpTransfer&)>;

    const HttpRequest& request() const { return request_; }
    bool isDone() const { return done_; }
    // Received part of the body, 0..1 (0 while the size is unknown).
    float downloadProgress() const { return done_ ? 1.f : progress_.load(); }
    // The HTTP status, 0 when no reply came.
    long status() const { return status_; }
    // Empty on success (status 200..299); "401 Unauthorized" and the like for
    // HTTP errors; the transport's text otherwise.
    const std::string& error() const { return error_; }
    bool succeeded() const { return done_ && error_.empty(); }
    bool timedOut() const { return timedOut_; }
    bool unauthorized() const { return status_ == 401; }
    const std::string& body() const { return body_; }
    const std::string& text() const { return body_; }
    std::string header(const std::string& name) const;

    // The body as a picture or a sound (false / null when it is not one).
    bool DecodeImage(Image& out) const;
    std::shared_ptr<AudioClip> DecodeAudio(AudioType type) const;
    // Stops waiting: the completion never runs and a late reply is ignored.
    void Abort();

    // For the network worker.
    bool aborted() const { return aborted_; }
    void SetProgress(float p) { progress_ = p; }

    // Waits (pumping completions) until done or `seconds` pass; for code without a frame loop.
    bool Wait(double seconds);

private:
    friend class Http;
    HttpRequest request_;
    Completion completion_;
    std::atomic<float> progress_{0};
    std::atomic<bool> aborted_{false};
    bool done_ = false;
    long status_ = 0;
    bool timedOut_ = false;
    std::string error_;
    std::string body_;
    std::vector<std::pair<std::string, std::string>> replyHeaders_;
    std::string statusLine_;
    unsigned generation_ = 0;
};

}  // namespace vl
