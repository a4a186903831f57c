#pragma once
// One background job: `Execute` on a worker thread, then `JobFinished` on the
// main thread, watched once per frame by a ThreadChecker on its own scene
// object, kept across scene loads. When `Execute` throws, `JobFailed` runs on
// the main thread instead, with the failure's message, so that a caller
// waiting for the result is always answered.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/Component.h"
#include "platform/core/Describe.h"

class ThreadedJob {
public:
    static constexpr bool DEBUG = false;

    // Also makes the watcher object; the watcher owns the job.
    static std::shared_ptr<ThreadedJob> Create();
    ~ThreadedJob();

    std::function<void()> Execute;
    std::function<void()> JobFinished;
    std::function<void(const std::string& failure)> JobFailed;

    void Start();
    bool IsDone() const;
    bool Aborted() const { return aborted_.load(); }
    // Main thread: runs JobFinished; a failure it throws is logged, never passed on.
    void OnFinished();
    // Main thread: runs JobFailed after Execute threw.
    void OnFailed();
    // Waits for the worker (tests, and the watcher's destruction).
    void Join();

private:
    ThreadedJob() = default;
    void Run();
    void Abort(const std::string& failure);

    mutable std::mutex locker_;
    bool isDone_ = false;
    std::string failure_;
    std::atomic<bool> aborted_{false};
    std::thread thread_;
};

// Watches one job from the main thread and goes once the job has ended.
class ThreadChecker : public vl::Component {
public:
    static constexpr const char* OBJECT_NAME = "ThreadChecker";
    static void Describe(vl::Describer<ThreadChecker>& d);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    std::shared_ptr<ThreadedJob> job;
    // The job's frame: its end is handled in a later one, never in the frame of the reply.
    std::int64_t startFrame = 0;
    double StartTime = 0;
};
