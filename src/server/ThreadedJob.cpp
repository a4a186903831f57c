/*
 * Runs a job on its own thread and reports the outcome on the main thread. Create makes the job
 * and its watcher; the caller sets the callbacks and then calls Start. Run ends by setting
 * isDone_, or aborted_ when Execute throws. The watcher's Update polls these flags, joins the
 * thread, runs the matching callback and destroys its own object.
 */
#include "server/ThreadedJob.h"

#include <exception>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

using namespace vl;

VL_COMPONENT(ThreadChecker)

void ThreadChecker::Describe(Describer<ThreadChecker>&) {}

std::shared_ptr<ThreadedJob> ThreadedJob::Create() {
    std::shared_ptr<ThreadedJob> job(new ThreadedJob());
    GameObject* go = GameObject::Create(ThreadChecker::OBJECT_NAME);
    auto* checker = go->AddComponent<ThreadChecker>();
    checker->job = job;
    checker->startFrame = Time::frameCount;
    checker->StartTime = Time::realtimeSinceStartup;
    return job;
}

// Destroying a std::thread that is still joinable terminates the program, so the worker is waited
// for first.
ThreadedJob::~ThreadedJob() { Join(); }

void ThreadedJob::Join() {
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void ThreadedJob::Start() {
    if (DEBUG) Log::Info("ThreadedJob :: Start");
    // The worker holds only a plain pointer to the job, which the join in the destructor keeps
    // valid.
    thread_ = std::thread([this] { Run(); });
}

bool ThreadedJob::IsDone() const {
    std::lock_guard lock(locker_);
    return isDone_;
}

void ThreadedJob::Run() {
    if (!Execute) return;
    try {
        Execute();
    } catch (const std::exception& e) {
        Log::Error(std::string("ThreadedJob :: Exception on Run : ") + e.what());
        Abort(e.what());
        return;
    } catch (...) {
        Log::Error("ThreadedJob :: Exception on Run : unknown failure");
        Abort("unknown failure");
        return;
    }
    std::lock_guard lock(locker_);
    isDone_ = true;
}

void ThreadedJob::Abort(const std::string& failure) {
    std::ostringstream id;
    id << std::this_thread::get_id();
    Log::Info("Aborting thread, thread id " + id.str());
    {
        std::lock_guard lock(locker_);
        failure_ = failure;
    }
    // Set after the message is stored, so that whoever sees the flag finds failure_ filled in.
    aborted_.store(true);
}

namespace {
// Main-thread work of a job: a failure it throws is logged, never passed on.
template <class F>
void RunLogged(F&& work) {
    try {
        work();
    } catch (const std::exception& e) {
        Log::Error(std::string("ThreadedJob :: Exception on Finished : ") + e.what());
    } catch (...) {
        Log::Error("ThreadedJob :: Exception on Finished : unknown failure");
    }
}
}  // namespace

void ThreadedJob::OnFinished() {
    if (DEBUG) Log::Info("ThreadedJob :: Finished");
    if (JobFinished) RunLogged(JobFinished);
}

void ThreadedJob::OnFailed() {
    if (!JobFailed) return;
    std::string failure;
    {
        // Copied out so that the callback runs without the lock.
        std::lock_guard lock(locker_);
        failure = failure_;
    }
    RunLogged([&] { JobFailed(failure); });
}

void ThreadChecker::Awake() { Object::DontDestroyOnLoad(gameObject()); }

void ThreadChecker::Update() {
    // A job made in frame 100 is first looked at in frame 101, however quickly it ends.
    if (!job || Time::frameCount <= startFrame) return;
    bool done = job->IsDone();
    bool aborted = !done && job->Aborted();
    if (!done && !aborted) return;
    if (ThreadedJob::DEBUG)
        Log::Info("Thread Finished, Duration : " + std::to_string(Time::realtimeSinceStartup - StartTime));
    // Moved out of the member first, so that OnDestroy finds no job left and the outcome is
    // reported once.
    auto ended = std::move(job);
    ended->Join();
    if (done) ended->OnFinished();
    else ended->OnFailed();
    Object::Destroy(gameObject());
}

// A job that is still held here runs neither JobFinished nor JobFailed.
void ThreadChecker::OnDestroy() {
    // A job still running when its watcher goes (the engine shutting down) is waited for, not cut off.
    if (job) job->Join();
    job.reset();
}
