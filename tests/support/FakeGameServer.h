#pragma once
// A stand-in for the game server on loopback HTTPS, for every test that
// talks to it. While it lives, the game's server address
// (ConstantRequest::URL) and the HTTP client's authority point at it.
//
// It records each request in arrival order (verb, path, raw query, headers,
// body) and answers per path: by default as the real server does for that
// path, or with the trouble a test asks for (a delay, no answer at all, an
// HTTP error with a body, a body that is not JSON...). Paths are those of
// the request ("/api/fetch"); an answer set for a path ending in "/" covers
// everything under it ("/embed/spot/").
//
// Waiting for replies without spending frame time: Settle() waits on the
// wall clock until the HTTP client has nothing in flight, then steps one
// frame so the completions are delivered.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/Engine.h"
#include "platform/device/Http.h"
#include "server/ConstantRequest.h"
#include "support/LoopbackHttps.h"

class FakeGameServer {
public:
    struct Request {
        std::string method;
        std::string path;
        // The query as sent, without "?" ("" when none).
        std::string query;
        std::multimap<std::string, std::string, httplib::detail::ci> headers;
        std::string body;

        // The body as JSON (null when it is not JSON).
        nlohmann::ordered_json Json() const {
            auto j = nlohmann::ordered_json::parse(body, nullptr, false);
            return j.is_discarded() ? nlohmann::ordered_json() : j;
        }
        bool HasHeader(const std::string& name) const { return headers.count(name) > 0; }
        std::string Header(const std::string& name) const {
            auto it = headers.find(name);
            return it == headers.end() ? "" : it->second;
        }
    };

    struct Answer {
        int status = 200;
        std::string body = "{}";
        std::string contentType = "application/json";
        // Wall-clock seconds before answering.
        double delaySeconds = 0;
        // Never answers (until the server goes away).
        bool never = false;
    };

    // Canned bodies: the server's own, and trouble.
    struct Bodies {
        static std::string Token(const std::string& token = "fake-token") { return "{\"token\":\"" + token + "\"}"; }
        static std::string Fetch(const std::string& email, const std::string& kidsArray = "[]") {
            return "{\"user\":{\"email\":\"" + email + "\",\"locale\":\"fr\"},\"kids\":" + kidsArray + "}";
        }
        static std::string Chain(const std::string& resultsArray = "[]") { return "{\"results\":" + resultsArray + "}"; }
        static std::string Spot(const std::string& image) { return "{\"game\":{\"image\":\"" + image + "\"}}"; }
        static constexpr const char* NotJson = "<html><body>Bad gateway</body></html>";
        static constexpr const char* NoToken = "{\"user\":{}}";
        static constexpr const char* WrongTypes = "{\"token\":42,\"user\":[],\"kids\":{\"firstName\":7}}";
        static constexpr const char* InvalidStateKids = "[{\"firstName\":\"Lina\",\"state\":\"<NotAKidState/>\"}]";
        static constexpr const char* BadBase64Sounds = "{\"papa\":\"***not base64***\"}";
    };

    // `dir` (made when missing) receives the test authority's files.
    explicit FakeGameServer(const std::string& dir) : https_(MadeFolder(dir)) {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
        https_.server().Get(".*", handler);
        https_.server().Post(".*", handler);
        https_.server().Put(".*", handler);
        https_.Start();
        vl::Http::SetCAFile(https_.caFile());
        ConstantRequest::SetURLForTests(https_.url(""));
    }
    ~FakeGameServer() {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        cv_.notify_all();
        // The handlers write into the members below: none may still run when they go.
        https_.Stop();
        ConstantRequest::SetURLForTests(std::nullopt);
        vl::Http::SetCAFile("");
    }
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    // The server's base address (what ConstantRequest::URL() gives while it lives).
    std::string url(const std::string& path = "") const { return https_.url(path); }

    void SetAnswer(const std::string& path, Answer answer) {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(answer);
    }
    void Reply(const std::string& path, const std::string& body, int status = 200) {
        Answer a;
        a.status = status;
        a.body = body;
        SetAnswer(path, a);
    }
    void NeverAnswer(const std::string& path) {
        Answer a;
        a.never = true;
        SetAnswer(path, a);
    }
    void Delay(const std::string& path, double seconds, const std::string& body = "{}") {
        Answer a;
        a.delaySeconds = seconds;
        a.body = body;
        SetAnswer(path, a);
    }
    // Lets requests held by NeverAnswer go (with their path's answer as it is then).
    void ReleaseHeld() {
        {
            std::lock_guard lock(mutex_);
            ++releases_;
        }
        cv_.notify_all();
    }

    std::vector<Request> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // The requests to one path, in arrival order.
    std::vector<Request> requestsTo(const std::string& path) const {
        std::vector<Request> out;
        for (auto& r : requests())
            if (r.path == path) out.push_back(r);
        return out;
    }
    size_t requestCount() const {
        std::lock_guard lock(mutex_);
        return requests_.size();
    }
    size_t answeredCount() const {
        std::lock_guard lock(mutex_);
        return answered_;
    }
    // Waits on the wall clock until `n` requests have arrived.
    bool WaitForRequests(size_t n, double seconds = 10) const {
        std::unique_lock lock(mutex_);
        return cv_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return requests_.size() >= n; });
    }

    // Waits until the HTTP client has no transfer in flight, then steps one frame.
    static bool Settle(vl::Engine& engine, double seconds = 10) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (vl::Http::activeCount() > 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        bool idle = vl::Http::activeCount() == 0;
        engine.Step();
        return idle;
    }

private:
    static const std::string& MadeFolder(const std::string& dir) {
        std::filesystem::create_directories(dir);
        return dir;
    }

    static Answer DefaultAnswer(const std::string& method, const std::string& path) {
        Answer a;
        if (path == "/api/enter") a.body = Bodies::Token();
        else if (path == "/api/fetch") a.body = Bodies::Fetch("parent@example.com");
        else if (path == "/api/chain") a.body = Bodies::Chain();
        else if (path.rfind("/embed/spot/", 0) == 0) a.body = Bodies::Spot("https://cdn.example/spot.png");
        else if (path == "/api/recordedSound" && method == "GET") a.body = "{}";
        else if (path.rfind("/api/words/", 0) == 0) {
            // The word lookup: a word the server does not know.
            a.body = "<?xml version=\"1.0\" encoding=\"utf-8\"?><ko/>";
            a.contentType = "application/xml";
        }
        else if (path.rfind("/api/", 0) != 0) a.status = 404;
        return a;
    }

    Answer AnswerFor(const std::string& method, const std::string& path) const {
        auto exact = answers_.find(path);
        if (exact != answers_.end()) return exact->second;
        for (const auto& [key, answer] : answers_)
            if (!key.empty() && key.back() == '/' && path.rfind(key, 0) == 0) return answer;
        return DefaultAnswer(method, path);
    }

    void Handle(const httplib::Request& req, httplib::Response& res) {
        Request r;
        r.method = req.method;
        r.path = req.path;
        auto q = req.target.find('?');
        r.query = q == std::string::npos ? "" : req.target.substr(q + 1);
        for (const auto& [k, v] : req.headers) r.headers.emplace(k, v);
        r.body = req.body;
        Answer answer;
        {
            std::unique_lock lock(mutex_);
            requests_.push_back(r);
            answer = AnswerFor(r.method, r.path);
            cv_.notify_all();
            if (answer.never) {
                int seen = releases_;
                cv_.wait_for(lock, std::chrono::seconds(60), [&] { return closing_ || releases_ != seen; });
                if (closing_) return;
                // Released: the path's answer as it is now, when a test set one meanwhile.
                if (Answer now = AnswerFor(r.method, r.path); !now.never) answer = now;
            } else if (answer.delaySeconds > 0) {
                cv_.wait_for(lock, std::chrono::duration<double>(answer.delaySeconds), [&] { return closing_; });
            }
            ++answered_;
        }
        res.status = answer.status;
        res.set_content(answer.body, answer.contentType.c_str());
    }

    LoopbackHttps https_;
    mutable std::mutex mutex_;
    mutable std::condition_variable cv_;
    std::map<std::string, Answer> answers_;
    std::vector<Request> requests_;
    size_t answered_ = 0;
    int releases_ = 0;
    bool closing_ = false;
};
