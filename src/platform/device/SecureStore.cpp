/*
 * Stores string values by key in a JSON file inside its own folder. Nothing is cached: each lookup
 * or change reads the file again, and changes write it back whole. One mutex spans the read and
 * the write, so threads of this process do not lose each other's keys.
 */
#include "platform/device/SecureStore.h"

#include <sys/stat.h>

#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/device/DataFolder.h"
#include "platform/device/Files.h"

namespace vl {
namespace {

// Not recursive. Load, Store and FilePath take no lock, so they can be called while it is held;
// the other public methods must not call one another.
std::mutex gMutex;

std::string Folder() { return DataFolder::Path() + "/secure"; }

nlohmann::json Load() {
    std::string text;
    // A file that cannot be read counts as an empty store.
    if (!Files::ReadText(SecureStore::FilePath(), text)) return nlohmann::json::object();
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        Log::Error("SecureStore :: the store is not readable, starting empty");
        return nlohmann::json::object();
    }
    return doc;
}

bool Store(const nlohmann::json& doc) {
    // The folder is set to owner access before the file is written into it.
    if (!DataFolder::EnsureDirectory(Folder())) return false;
    ::chmod(Folder().c_str(), 0700);
    if (!Files::WriteAtomic(SecureStore::FilePath(), doc.dump(), 0600)) {
        Log::Error("SecureStore :: cannot save the store");
        return false;
    }
    return true;
}

}  // namespace

std::string SecureStore::FilePath() { return Folder() + "/credentials.json"; }

bool SecureStore::Get(const std::string& key, std::string& value) {
    std::lock_guard lock(gMutex);
    auto doc = Load();
    auto it = doc.find(key);
    // A value that is not a string is reported as absent and the output stays untouched, though
    // Has would say true.
    if (it == doc.end() || !it->is_string()) return false;
    value = it->get<std::string>();
    return true;
}

bool SecureStore::Has(const std::string& key) {
    std::lock_guard lock(gMutex);
    return Load().contains(key);
}

bool SecureStore::Set(const std::string& key, const std::string& value) {
    std::lock_guard lock(gMutex);
    auto doc = Load();
    doc[key] = value;
    return Store(doc);
}

bool SecureStore::Delete(const std::string& key) {
    std::lock_guard lock(gMutex);
    auto doc = Load();
    // False can mean an absent key as well as a failed save.
    if (!doc.erase(key)) return false;
    return Store(doc);
}

bool SecureStore::Flush() {
    std::lock_guard lock(gMutex);
    // Set and Delete have already saved, so only the access modes are renewed; with no file there
    // is nothing to do.
    if (!Files::Exists(FilePath())) return true;
    return ::chmod(Folder().c_str(), 0700) == 0 && ::chmod(FilePath().c_str(), 0600) == 0;
}

}  // namespace vl
