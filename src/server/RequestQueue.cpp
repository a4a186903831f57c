/*
 * Holds the tasks in arrival order and finds them by pointer, so two tasks with equal content
 * remain distinct.
 */
#include "server/RequestQueue.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "server/ConstantRequest.h"

RequestQueue& RequestQueue::Shared() {
    // Double-checked creation: the release store publishes a fully built queue to the acquire
    // load. The object is never deleted, so it stays usable during shutdown.
    static std::atomic<RequestQueue*> instance{nullptr};
    static std::mutex lock;
    RequestQueue* q = instance.load(std::memory_order_acquire);
    if (!q) {
        std::lock_guard guard(lock);
        q = instance.load(std::memory_order_relaxed);
        if (!q) {
            q = new RequestQueue();
            instance.store(q, std::memory_order_release);
        }
    }
    return *q;
}

void RequestQueue::AddTask(const TaskPtr& task) {
    if (!task) return;
    if (task->State() == ConstantRequest::STATE_NONE) task->SetState(ConstantRequest::STATE_ADD_IN_LIST);
    tasks_.push_back(task);
}

TaskPtr RequestQueue::GetFirstTask() const { return tasks_.front(); }

bool RequestQueue::ContainsTask(const TaskPtr& task) const {
    return std::find(tasks_.begin(), tasks_.end(), task) != tasks_.end();
}

// Removes the first match only; an absent task changes nothing.
void RequestQueue::RemoveTask(const TaskPtr& task) {
    auto it = std::find(tasks_.begin(), tasks_.end(), task);
    if (it != tasks_.end()) tasks_.erase(it);
}
