#pragma once
// The kept requests: "requestsCache.xml" holds events whose sending failed,
// "NotLoggedInRequests.xml" events made while no account was signed in. Each
// file is one TaskList, UTF-16, written atomically and owner-only (the event
// bodies carry the sign-in token). Neither file is ever sent whole: their
// bodies travel inside the batch request.
//
// Threads: the main thread appends and reads, request workers append and
// remove. Every read, read-modify-write and delete of a file holds that
// file's lock, owned by its keeper.
#include <pugixml.hpp>

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/Task.h"

class TaskList {
public:
    static constexpr const char* XML_ROOT = "TaskList";

    // Absent until a task is added (an empty list element reads back as present and empty).
    std::optional<std::vector<TaskPtr>> tasks;

    void WriteXml(pugi::xml_node node) const;
    bool ReadXml(const pugi::xml_node& node);
};

// The keeper of one request file.
class RequestFile {
public:
    explicit RequestFile(std::string (*path)()) : path_(path) {}

    std::string Path() const { return path_(); }
    // The stored list; null when the file is missing or does not read.
    std::shared_ptr<TaskList> Get() const;
    bool Set(const TaskList& list) const;
    // Deletes the file; nothing happens when it is missing.
    void Erase() const;
    // Reads the list (a new one when there is none), adds the task at the end, writes it back.
    bool Append(const TaskPtr& task) const;
    // The stored tasks, oldest first (none when the file is missing or unreadable).
    std::vector<TaskPtr> Tasks() const;
    // Removes the `count` oldest tasks (those a batch carried; later appends stay),
    // deleting the file when nothing is left.
    void RemoveFirst(size_t count) const;

private:
    std::string (*path_)();
    mutable std::recursive_mutex mutex_;
};

// "requestsCache.xml": events whose sending failed.
class CacheRequestManager : public RequestFile {
public:
    static CacheRequestManager& Shared();
    std::shared_ptr<TaskList> GetCacheRequests() const { return Get(); }
    bool SetCacheRequests(const TaskList& list) const { return Set(list); }
    void EraseCacheRequest() const { Erase(); }

private:
    CacheRequestManager();
};

// "NotLoggedInRequests.xml": events made while no account was signed in.
class NonLoggedRequestManager : public RequestFile {
public:
    static NonLoggedRequestManager& Shared();
    std::shared_ptr<TaskList> GetNonLoggedInKidRequest() const { return Get(); }
    bool SetNonLoggedInKidRequest(const TaskList& list) const { return Set(list); }
    void EraseNonLoggedRequest() const { Erase(); }

private:
    NonLoggedRequestManager();
};
