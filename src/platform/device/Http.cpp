/*
 * Runs HTTP exchanges through libcurl on one background thread and hands the results to whoever
 * pumps completions. Send fills a Job with a configured handle and gives it to the Worker, whose
 * loop drives it while callbacks collect headers, body and progress. The finished Job then waits
 * until PumpCompletions moves its data into the HttpTransfer and runs the completion. During the
 * exchange the two threads share only the transfer's atomic abort flag and progress. A generation
 * number keeps replies meant for a closed engine from being delivered.
 */
#include "platform/device/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <thread>

#include "platform/app/Engine.h"
#include "platform/app/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/device/Files.h"
#include "platform/device/Image.h"

namespace vl {
namespace {

// Belongs to one side at a time: Send builds it, the worker fills it, PumpCompletions empties it.
// libcurl keeps raw pointers into it, so it stays at one heap address and only the unique_ptr
// moves.
struct Job {
    std::shared_ptr<HttpTransfer> transfer;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::vector<std::pair<std::string, std::string>> replyHeaders;
    std::string statusLine;
    char error[CURL_ERROR_SIZE] = {};
    CURLcode result = CURLE_OK;
    long status = 0;
};

struct Finished {
    std::unique_ptr<Job> job;
};

size_t OnBody(char* data, size_t size, size_t n, void* user) {
    static_cast<Job*>(user)->body.append(data, size * n);
    // libcurl fails the transfer if the count returned differs from the bytes it passed in.
    return size * n;
}

size_t OnHeader(char* data, size_t size, size_t n, void* user) {
    auto* job = static_cast<Job*>(user);
    std::string line(data, size * n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.rfind("HTTP/", 0) == 0) {
        job->statusLine = line;  // the last one wins after redirects
        // Each new status line starts a new reply, so headers of a redirect do not mix with those
        // of the final answer.
        job->replyHeaders.clear();
    } else if (auto colon = line.find(':'); colon != std::string::npos) {
        // "Content-Type: text/html" is stored as "Content-Type" and "text/html"; only the spaces
        // before the value are cut.
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        job->replyHeaders.emplace_back(line.substr(0, colon), value);
    }
    return size * n;
}

int OnProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
    auto* job = static_cast<Job*>(user);
    // The total is 0 while the size is unknown, which would divide by zero. With 250 of 1000 bytes
    // the progress is 0.25.
    if (dltotal > 0) job->transfer->SetProgress(static_cast<float>(static_cast<double>(dlnow) / static_cast<double>(dltotal)));
    // A nonzero return makes libcurl end the transfer; this is how Abort reaches the network
    // thread.
    return job->transfer->aborted() ? 1 : 0;
}

class Worker {
public:
    Worker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        // Started last, because Loop uses multi_ at once.
        thread_ = std::thread([this] { Loop(); });
    }
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        curl_multi_wakeup(multi_);
        thread_.join();
        curl_multi_cleanup(multi_);
    }

    void Add(std::unique_ptr<Job> job) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(job));
            // Counted in the same locked step that queues the job, so busy() is true from here
            // until the completion is collected.
            ++active_;
        }
        curl_multi_wakeup(multi_);
    }

    // Empties the list under the lock but lets the caller work without it. Completions may call
    // Send, which takes this same non-recursive mutex in Add.
    std::vector<std::unique_ptr<Job>> TakeFinished() {
        std::lock_guard lock(mutex_);
        std::vector<std::unique_ptr<Job>> out;
        for (auto& f : finished_) out.push_back(std::move(f));
        finished_.clear();
        return out;
    }

    size_t active() const {
        std::lock_guard lock(mutex_);
        return active_;
    }
    // Running, or finished with its completion not yet delivered.
    bool busy() const {
        std::lock_guard lock(mutex_);
        return active_ > 0 || !finished_.empty();
    }

    void Wake() { curl_multi_wakeup(multi_); }

    std::string caFile;
    std::mutex caMutex;

private:
    void Loop() {
        std::list<std::unique_ptr<Job>> running;
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                if (stop_) break;
                // New handles join on this thread because a multi handle must not be used from two
                // threads at once; other threads only queue jobs and call the wakeup.
                for (auto& j : incoming_) {
                    curl_multi_add_handle(multi_, j->easy);
                    running.push_back(std::move(j));
                }
                incoming_.clear();
            }
            int still = 0;
            curl_multi_perform(multi_, &still);
            while (CURLMsg* msg = curl_multi_info_read(multi_, &still)) {
                if (msg->msg != CURLMSG_DONE) continue;
                for (auto it = running.begin(); it != running.end(); ++it) {
                    if ((*it)->easy != msg->easy_handle) continue;
                    Job* j = it->get();
                    // Copied before the handle is removed, since removal invalidates the message.
                    j->result = msg->data.result;
                    curl_easy_getinfo(j->easy, CURLINFO_RESPONSE_CODE, &j->status);
                    // The handle has to leave the multi before the job is published, because the
                    // main thread may then clean it up.
                    curl_multi_remove_handle(multi_, j->easy);
                    std::lock_guard lock(mutex_);
                    // Listing the job and lowering the count happen under one lock, so busy()
                    // cannot see a moment where the job is in neither place.
                    finished_.push_back(std::move(*it));
                    --active_;
                    running.erase(it);
                    // The erase invalidated the iterator, so the search must stop here.
                    break;
                }
            }
            // Aborted transfers end at their next progress call; nothing else to do here.
            curl_multi_poll(multi_, nullptr, 0, 200, nullptr);
        }
        for (auto& j : running) curl_multi_remove_handle(multi_, j->easy);
        std::lock_guard lock(mutex_);
        for (auto& j : running) finished_.push_back(std::move(j));
    }

    // Guards stop_, active_, incoming_ and finished_. The list of running jobs is local to Loop
    // and needs no lock.
    mutable std::mutex mutex_;
    CURLM* multi_ = nullptr;
    std::thread thread_;
    bool stop_ = false;
    size_t active_ = 0;
    std::vector<std::unique_ptr<Job>> incoming_;
    std::vector<std::unique_ptr<Job>> finished_;
};

Worker& W() {
    // Lives until the process ends: transfers may outlive any one engine.
    static auto* w = new Worker();
    return *w;
}

// Send copies this into the transfer and AbortAll raises it. A transfer sent under 1 is dropped by
// PumpCompletions once the value is 2. It has no lock, so those three belong on one thread.
unsigned gGeneration = 1;

// The handle goes before the header list it points to. Clearing the pointers makes a second call
// do nothing.
void Release(Job& j) {
    if (j.easy) curl_easy_cleanup(j.easy);
    if (j.headers) curl_slist_free_all(j.headers);
    j.easy = nullptr;
    j.headers = nullptr;
}

std::string ReasonOf(const std::string& statusLine, long status) {
    // "HTTP/1.1 401 Unauthorized" -> "401 Unauthorized"
    auto sp = statusLine.find(' ');
    std::string rest = sp == std::string::npos ? "" : statusLine.substr(sp + 1);
    // Without a usable status line the bare number is the reason, such as "404".
    return rest.empty() ? std::to_string(status) : rest;
}

// Runs the completions of finished transfers on the calling (main) thread.
class HttpSystem : public EngineSystem {
public:
    explicit HttpSystem(Engine&) {}
    ~HttpSystem() override { Http::AbortAll(); }
    void OnInput() override { Http::PumpCompletions(); }
    // Zero also covers finished jobs not yet delivered, so the next OnInput is not put off while a
    // completion waits.
    double SecondsUntilWork() const override { return W().busy() ? 0 : kNoWork; }
};
VL_ENGINE_SYSTEM(HttpSystem, 1)

}  // namespace

// Names match without regard to case and the first of several equal headers wins. A missing header
// and one with an empty value both give "".
std::string HttpTransfer::header(const std::string& name) const {
    for (const auto& [k, v] : replyHeaders_)
        if (k.size() == name.size() && std::equal(k.begin(), k.end(), name.begin(), [](char a, char b) {
                // tolower is undefined for negative values, which a plain char can hold.
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return v;
    return "";
}

// Looks at the body, not the status, so the body of an HTTP error is tried as well.
bool HttpTransfer::DecodeImage(Image& out) const { return done_ && !body_.empty() && out.Decode(body_); }

// The clip is named after the last part of the URL: "/sfx/ding.ogg?v=2" gives "ding.ogg?v=2", then
// "ding".
std::shared_ptr<AudioClip> HttpTransfer::DecodeAudio(AudioType type) const {
    if (!done_ || body_.empty()) return nullptr;
    auto slash = request_.url.find_last_of('/');
    std::string name = slash == std::string::npos ? request_.url : request_.url.substr(slash + 1);
    name = name.substr(0, name.find_first_of("?#."));
    return AudioClip::FromBytes(body_, type, name);
}

// The transfer never becomes done if it was not already, so a Wait on it runs to its time limit.
// Clearing the completion also frees what it captured, and the wakeup cuts short the worker's
// poll.
void HttpTransfer::Abort() {
    aborted_ = true;
    completion_ = nullptr;
    W().Wake();
}

bool HttpTransfer::Wait(double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done_ && std::chrono::steady_clock::now() < end) {
        // Runs the completions of other finished transfers too, so callers must expect those to
        // fire inside Wait.
        Http::PumpCompletions();
        if (!done_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done_;
}

std::shared_ptr<HttpTransfer> Http::Send(HttpRequest request, HttpTransfer::Completion done) {
    auto t = std::make_shared<HttpTransfer>();
    t->request_ = std::move(request);
    t->completion_ = std::move(done);
    t->generation_ = gGeneration;
    auto job = std::make_unique<Job>();
    // The job shares ownership, so the exchange goes on even if the caller drops the returned
    // pointer.
    job->transfer = t;
    CURL* e = curl_easy_init();
    job->easy = e;
    // Refers to the copy inside the transfer, as the parameter has been moved from. libcurl does
    // not copy the POST body, so this copy must stay unchanged until the handle is released.
    const HttpRequest& r = t->request_;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // The first request may use http, but a redirect must lead to https or the transfer fails.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    {
        // libcurl copies the path, so the lock is needed only for this call.
        std::lock_guard lock(W().caMutex);
        if (!W().caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, W().caFile.c_str());
    }
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, r.timeoutMs);
    // Connecting may not outlast the whole exchange: limits of 10000 and 5000 ms give 5000.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::min(r.connectTimeoutMs, r.timeoutMs));
    // Keeps libcurl from using signals for timeouts, which do not mix with threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Velloram");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job->error);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, job.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, job.get());
    // Progress calls are off by default; without this neither the progress nor Abort would work.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, job.get());
    if (r.method == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
    } else if (r.method != "GET") {
        // Replaces only the verb; the body options below still supply the data, for example for a
        // PUT.
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
        if (!r.body.empty()) {
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
        }
    }
    // No "Expect: 100-continue" round trip for bodies.
    job->headers = curl_slist_append(job->headers, "Expect:");
    // A refused header is logged and left out, and the request still goes. A colon in a name is
    // refused because the text after it would become the value.
    for (const auto& [k, v] : r.headers) {
        // A header name or value with a line break would smuggle in another header.
        if (k.find_first_of("\r\n:") != std::string::npos || v.find_first_of("\r\n") != std::string::npos) {
            Log::Error("Http :: a header with a line break was dropped");
            continue;
        }
        // "Name:" with nothing after it removes a header the client adds on its own.
        job->headers = curl_slist_append(job->headers, (v.empty() ? k + ":" : k + ": " + v).c_str());
    }
    // libcurl keeps the pointer without copying the list, so the job holds it until Release.
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, job->headers);
    // From here the worker owns the handle and nothing below may touch it. The completion still
    // waits for PumpCompletions.
    W().Add(std::move(job));
    return t;
}

std::shared_ptr<HttpTransfer> Http::Get(const std::string& url, HttpTransfer::Completion done) {
    HttpRequest r;
    r.url = url;
    return Send(std::move(r), std::move(done));
}

std::shared_ptr<HttpTransfer> Http::Post(const std::string& url, const std::string& body, const std::string& contentType,
                                         HttpTransfer::Completion done) {
    HttpRequest r;
    r.method = "POST";
    r.url = url;
    r.body = body;
    // With no type given, libcurl adds its own form type to a POST.
    if (!contentType.empty()) r.headers.emplace_back("Content-Type", contentType);
    return Send(std::move(r), std::move(done));
}

std::shared_ptr<HttpTransfer> Http::PostForm(const std::string& url,
                                             const std::vector<std::pair<std::string, std::string>>& fields,
                                             HttpTransfer::Completion done) {
    std::string body;
    // Fields a="1 2" and b="&" become "a=1%202&b=%26". Order and repeated names are kept.
    for (const auto& [k, v] : fields) body += (body.empty() ? "" : "&") + EscapeURL(k) + "=" + EscapeURL(v);
    return Post(url, body, "application/x-www-form-urlencoded", std::move(done));
}

std::shared_ptr<HttpTransfer> Http::DownloadToFile(const std::string& url, const std::string& path,
                                                   HttpTransfer::Completion done) {
    return Get(url, [path, done](HttpTransfer& t) {
        // The whole body is in memory by now. A failed write sets the error, so succeeded() is
        // already false when the caller's completion runs.
        if (t.succeeded() && !Files::WriteAtomic(path, t.body(), 0600)) t.error_ = "cannot write " + path;
        if (done) done(t);
    });
}

std::string Http::EscapeURL(const std::string& text) {
    char* out = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    std::string s = out ? out : "";
    curl_free(out);
    return s;
}

std::string Http::UnescapeURL(const std::string& text) {
    int n = 0;
    char* out = curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &n);
    // The length is passed on so that a decoded "%00" does not cut the text short. A "+" stays a
    // plus.
    std::string s = out ? std::string(out, static_cast<size_t>(n)) : "";
    curl_free(out);
    return s;
}

// Affects transfers sent afterwards; those already sent keep their path.
void Http::SetCAFile(const std::string& path) {
    std::lock_guard lock(W().caMutex);
    W().caFile = path;
}

void Http::PumpCompletions() {
    for (auto& job : W().TakeFinished()) {
        std::shared_ptr<HttpTransfer> t = job->transfer;
        Release(*job);
        // Checked for each job, as an earlier completion in this batch may have aborted this
        // transfer or called AbortAll.
        if (t->aborted_ || t->generation_ != gGeneration) continue;  // nobody waits for it any more
        t->status_ = job->status;
        t->body_ = std::move(job->body);
        t->replyHeaders_ = std::move(job->replyHeaders);
        t->statusLine_ = job->statusLine;
        t->timedOut_ = job->result == CURLE_OPERATION_TIMEDOUT;
        if (job->result != CURLE_OK) {
            // Prefers the detailed text in the job's buffer and falls back to the general one for
            // the code.
            t->error_ = job->error[0] ? job->error : curl_easy_strerror(job->result);
            // A reply cut off after its "200" line still counts as no reply.
            t->status_ = 0;
        } else if (t->status_ == 401) {
            t->error_ = "401 Unauthorized";
        } else if (t->status_ < 200 || t->status_ > 299) {
            t->error_ = ReasonOf(t->statusLine_, t->status_);
        }
        // Set before the completion runs, so that succeeded() is right inside it.
        t->done_ = true;
        if (t->completion_) {
            // Moved out first, so a completion may call Abort on its own transfer without
            // destroying itself, and its captures are freed after the call.
            auto c = std::move(t->completion_);
            c(*t);
        }
    }
}

void Http::AbortAll() {
    // Completions queued for an engine that is going away must not run in the next one.
    ++gGeneration;
    W().TakeFinished();
}

// Counts queued and running transfers, not finished ones awaiting delivery.
size_t Http::activeCount() { return W().active(); }

}  // namespace vl
