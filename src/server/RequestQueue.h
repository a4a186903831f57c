#pragma once
// The one first-in-first-out list of requests to the server, head first.
// Used on the main thread only; only its creation is locked.
#include <vector>

#include "server/Task.h"

class RequestQueue {
public:
    static RequestQueue& Shared();

    // A task in STATE_NONE becomes STATE_ADD_IN_LIST (any other state is kept); appended at the end.
    void AddTask(const TaskPtr& task);
    // The head; the queue must not be empty.
    TaskPtr GetFirstTask() const;
    bool HaveTask() const { return !tasks_.empty(); }
    bool ContainsTask(const TaskPtr& task) const;
    void RemoveTask(const TaskPtr& task);
    const std::vector<TaskPtr>& GetTaskList() const { return tasks_; }

    // Tests: an empty queue, as in a new process.
    void ClearForTests() { tasks_.clear(); }

private:
    RequestQueue() = default;
    std::vector<TaskPtr> tasks_;
};
