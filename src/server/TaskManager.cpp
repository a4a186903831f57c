/*
 * Sends queued requests one after another from a scene object that is made on demand.
 * AddTaskToExecute queues a task and PerformTask starts the head if it is waiting; once a task's
 * state is STATE_RECEIVE, RemoveTask takes it out and starts the next. The queue is shared, and
 * the head's state is what keeps a second request from starting.
 */
#include "server/TaskManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "server/AsyncHttpRequest.h"
#include "server/ConstantRequest.h"
#include "server/RequestQueue.h"
#include "services/ContentManager.h"

using namespace vl;

VL_COMPONENT(TaskManager)

void TaskManager::Describe(Describer<TaskManager>&) {}

TaskManager* TaskManager::FindOrCreate() {
    if (GameObject* go = GameObject::Find(OBJECT_NAME))
        if (auto* tm = go->GetComponent<TaskManager>()) return tm;
    GameObject* go = nullptr;
    if (auto tpl = ContentManager::Shared().Load<Template>(TEMPLATE)) go = Object::Instantiate(*tpl);
    if (!go) {
        Log::Warning("TaskManager :: Prefabs/TaskManager not found, making a bare TaskManager");
        go = GameObject::Create(OBJECT_NAME);
    }
    // The instantiated template may carry another name, and the next FindOrCreate looks the object
    // up by this one.
    go->SetName(OBJECT_NAME);
    auto* tm = go->GetComponent<TaskManager>();
    return tm ? tm : go->AddComponent<TaskManager>();
}

void TaskManager::Awake() {
    asyncHttpRequest = GetComponent<AsyncHttpRequest>();
    if (!asyncHttpRequest) asyncHttpRequest = gameObject()->AddComponent<AsyncHttpRequest>();
    Object::DontDestroyOnLoad(gameObject());
}

void TaskManager::AddTaskToExecute(const TaskPtr& task) {
    RequestQueue::Shared().AddTask(task);
    PerformTask();
}

void TaskManager::PerformTask() {
    RequestQueue& queue = RequestQueue::Shared();
    if (!queue.HaveTask()) return;
    TaskPtr head = queue.GetFirstTask();
    if (head->State() != ConstantRequest::STATE_ADD_IN_LIST) return;
    if (!AsyncHttpRequest::HasParser()) {
        // Nobody could read the reply: the task keeps its place for the next PerformTask.
        Log::Error(AsyncHttpRequest::NO_PARSER_MESSAGE);
        return;
    }
    if (!asyncHttpRequest) Awake();
    // Set before the routine starts, so that another PerformTask call meanwhile stops at the state
    // check above.
    head->SetState(ConstantRequest::STATE_SEND);
    asyncHttpRequest->StartRoutine(asyncHttpRequest->ExecuteAsyncHttpRequest(head, this), "ExecuteAsyncHttpRequest");
}

void TaskManager::RemoveTask(const TaskPtr& task) {
    RequestQueue& queue = RequestQueue::Shared();
    // A task in another state, or no longer queued, is left alone, but the head still gets its
    // chance to start.
    if (queue.ContainsTask(task) && task->State() == ConstantRequest::STATE_RECEIVE) queue.RemoveTask(task);
    PerformTask();
}
