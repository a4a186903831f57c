#pragma once
// The object "TaskManager", kept across scene loads, that sends the queue's
// head, and only the head: one request is in flight at a time, in arrival order.
#include "platform/core/Component.h"
#include "platform/core/Describe.h"
#include "server/Task.h"

class AsyncHttpRequest;

class TaskManager : public vl::Component {
public:
    static constexpr const char* OBJECT_NAME = "TaskManager";
    static constexpr const char* TEMPLATE = "Prefabs/TaskManager";

    // The active "TaskManager" object's component, made from its template when there is none.
    static TaskManager* FindOrCreate();

    static void Describe(vl::Describer<TaskManager>& d);
    void Awake() override;

    void AddTaskToExecute(const TaskPtr& task);
    // Sends the head when it waits; nothing while a request is in flight.
    void PerformTask();
    // Takes a received task out of the queue, then sends the next one.
    void RemoveTask(const TaskPtr& task);

    AsyncHttpRequest* asyncHttpRequest = nullptr;
};
