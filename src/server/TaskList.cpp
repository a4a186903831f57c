/*
 * Turns lists of requests into XML and back, and keeps each list in a file of its own. Changes go
 * through the file: Append and RemoveFirst load the whole list, alter it and write it back, so no
 * copy stays in memory between calls. WriteTask and ReadTask must agree on the element names. The
 * callback and the content type are not written, so a task read back has no callback and the JSON
 * content type.
 */
#include "server/TaskList.h"

#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/core/Log.h"
#include "services/Base64.h"
#include "services/ConstantPath.h"
#include "services/FileManager.h"
#include "services/XmlRecord.h"

namespace {

struct TypeTaskName {
    TypeTask type;
    const char* name;
};
// Used in both directions, by NameOf when writing and by ReadTask when reading, so changing a name
// makes tasks already stored under the old one unrecognised.
constexpr TypeTaskName kTypeTasks[] = {
    {TypeTask::TASK_ENTER, "TASK_ENTER"},
    {TypeTask::TASK_FETCH, "TASK_FETCH"},
    {TypeTask::TASK_PING, "TASK_PING"},
    {TypeTask::TASK_SNEAKING, "TASK_SNEAKING"},
    {TypeTask::TASK_LOGIN, "TASK_LOGIN"},
    {TypeTask::TASK_FB_LOGIN, "TASK_FB_LOGIN"},
    {TypeTask::TASK_FORGOT_PASS, "TASK_FORGOT_PASS"},
    {TypeTask::TASK_LOGOUT, "TASK_LOGOUT"},
    {TypeTask::TASK_EVENTS, "TASK_EVENTS"},
    {TypeTask::TASK_CHAIN, "TASK_CHAIN"},
    {TypeTask::TASK_SPOT, "TASK_SPOT"},
    {TypeTask::TASK_CUSTOM, "TASK_CUSTOM"},
    {TypeTask::TASK_SUPPORT, "TASK_SUPPORT"},
    {TypeTask::TASK_VELLORAM_AR_SEND, "TASK_VELLORAM_AR_SEND"},
    {TypeTask::TASK_GET_RECORDED_SOUND, "TASK_GET_RECORDED_SOUND"},
    {TypeTask::TASK_POST_RECORDED_SOUND, "TASK_POST_RECORDED_SOUND"},
};
// Indexed by the enum's number, so the order must follow RequestChainType: ChainAndFetch is 2 and
// finds the third name.
constexpr const char* kChainTypes[] = {"None", "ChainOnly", "ChainAndFetch", "ChainAndLogOut", "ChainAndNonLogged"};

const char* NameOf(TypeTask type) {
    for (const auto& t : kTypeTasks)
        if (t.type == type) return t.name;
    return "TASK_EVENTS";
}

void WriteTask(pugi::xml_node node, const Task& task) {
    XmlRecord::WriteText(node, "url", task.url);
    XmlRecord::WriteText(node, "typeRequest", task.typeRequest);
    XmlRecord::WriteText(node, "typeTask", std::string(NameOf(task.typeTask)));
    // The body may hold bytes that XML text cannot carry, so it is stored as Base64.
    XmlRecord::WriteText(node, "param", Base64::Encode(task.param));
    XmlRecord::WriteInt(node, "state", task.state);
    if (task.json) XmlRecord::WriteText(node, "json", *task.json);
    XmlRecord::WriteText(node, "requestChainType", std::string(kChainTypes[static_cast<size_t>(task.requestChainType)]));
}

TaskPtr ReadTask(const pugi::xml_node& node) {
    auto task = std::make_shared<Task>();
    task->json = std::nullopt;  // left out when null
    task->contentType = std::string(Task::JSON_CONTENT_TYPE);
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view name = child.name();
        std::string text = XmlRecord::Text(child);
        if (name == "url") task->url = text;
        else if (name == "typeRequest") task->typeRequest = text;
        else if (name == "typeTask") {
            // A name that is not in the table leaves the default, TASK_ENTER.
            for (const auto& t : kTypeTasks)
                if (text == t.name) task->typeTask = t.type;
        } else if (name == "param") {
            if (auto bytes = Base64::Decode(text)) task->param = *bytes;
        } else if (name == "state") {
            XmlRecord::ReadInt(child, task->state, "Task");
        } else if (name == "json") {
            task->json = text;
        } else if (name == "requestChainType") {
            XmlRecord::EnumFromName(kChainTypes, text, task->requestChainType);
        }
    }
    return task;
}

}  // namespace

void TaskList::WriteXml(pugi::xml_node node) const {
    pugi::xml_node list = node.append_child("TaskList");
    if (!tasks) return;
    for (const auto& task : *tasks)
        if (task) WriteTask(list.append_child("Task"), *task);
}

bool TaskList::ReadXml(const pugi::xml_node& node) {
    pugi::xml_node list = node.child("TaskList");
    // A document without the element is accepted, and tasks stays as it was, which is absent in a
    // new list.
    if (!list) return true;
    tasks.emplace();
    for (pugi::xml_node t : list.children("Task")) tasks->push_back(ReadTask(t));
    return true;
}

std::shared_ptr<TaskList> RequestFile::Get() const {
    std::lock_guard lock(mutex_);
    return FileManager::DeserializeData<TaskList>(Path());
}

bool RequestFile::Set(const TaskList& list) const {
    std::lock_guard lock(mutex_);
    return FileManager::SerializeData(list, Path());
}

void RequestFile::Erase() const {
    std::lock_guard lock(mutex_);
    // The error_code form keeps a missing file or a failed delete from throwing.
    std::error_code ec;
    std::filesystem::remove(Path(), ec);
}

bool RequestFile::Append(const TaskPtr& task) const {
    // Held from the read to the write, so a worker's RemoveFirst cannot come between them and have
    // its result overwritten. Get and Set take the same mutex again, which works because it is
    // recursive.
    std::lock_guard lock(mutex_);
    auto list = Get();
    if (!list) list = std::make_shared<TaskList>();
    if (!list->tasks) list->tasks.emplace();
    list->tasks->push_back(task);
    bool ok = Set(*list);
    if (!ok) vl::Log::Error("RequestFile :: the kept requests could not be written");
    return ok;
}

std::vector<TaskPtr> RequestFile::Tasks() const {
    auto list = Get();
    return list && list->tasks ? *list->tasks : std::vector<TaskPtr>();
}

void RequestFile::RemoveFirst(size_t count) const {
    if (count == 0) return;
    std::lock_guard lock(mutex_);
    auto list = Get();
    // With 5 tasks stored, a count of 2 leaves the last 3, while 5 or more deletes the file. The
    // size test also keeps the erase range below inside the list.
    if (!list || !list->tasks || list->tasks->size() <= count) {
        Erase();
        return;
    }
    list->tasks->erase(list->tasks->begin(), list->tasks->begin() + static_cast<std::ptrdiff_t>(count));
    Set(*list);
}

CacheRequestManager::CacheRequestManager() : RequestFile(&ConstantPath::PATH_CACHE_REQUESTS) {}

// One instance for the process means one mutex for the file; a second keeper of the same path
// would not be locked against this one.
CacheRequestManager& CacheRequestManager::Shared() {
    static CacheRequestManager instance;
    return instance;
}

NonLoggedRequestManager::NonLoggedRequestManager() : RequestFile(&ConstantPath::PATH_REQUESTS_NOT_LOGGED_IN) {}

NonLoggedRequestManager& NonLoggedRequestManager::Shared() {
    static NonLoggedRequestManager instance;
    return instance;
}
