/*
 * Keeps key-value settings in memory and mirrors them to a JSON file. Each access goes through
 * Values, which compares the file's path and stamp with those last seen and reloads on a
 * difference. Setters change the values in place and then call Write, which saves everything and
 * takes a new stamp. One mutex covers each public operation from lookup to save.
 */
#include "platform/device/Prefs.h"

#include <sys/stat.h>

#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/device/DataFolder.h"
#include "platform/device/Files.h"

namespace vl {
namespace {

struct PrefsState {
    std::recursive_mutex mutex;
    std::string loadedFrom;
    // What the file looked like when read or written last: another writer (or a restart) reloads it.
    std::string stamp;
    // The ordered kind keeps keys in the order they were added when the file is written.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
};

PrefsState& S() {
    // Never destroyed, so code running at process exit can still use it.
    static auto* s = new PrefsState();
    return *s;
}

// The store of the current data folder (tests and --data-dir switch folders).
std::string StampOf(const std::string& path) {
    struct stat st {};
    // A missing file has a stamp too, so it does not cause a reload on each call, while deleting
    // the file empties the store.
    if (::stat(path.c_str(), &st) != 0) return "none";
    return std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec);
}

// The caller must hold the mutex for as long as it uses the returned reference.
nlohmann::ordered_json& Values() {
    auto& s = S();
    std::string path = Prefs::FilePath();
    std::string stamp = StampOf(path);
    if (s.loadedFrom == path && s.stamp == stamp) return s.values;
    s.loadedFrom = path;
    // Taken before the read: if the file changes in between, the next call sees a difference and
    // reads again.
    s.stamp = stamp;
    s.values = nlohmann::ordered_json::object();
    std::string text;
    if (Files::ReadText(path, text)) {
        // With exceptions off, broken text gives a value that is not an object, so it takes the
        // same path as valid JSON of another kind.
        auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
        if (doc.is_object()) {
            s.values = std::move(doc);
        } else {
            Log::Error("Prefs :: " + path + " is not valid, it was set aside as prefs.json.bad");
            Files::Move(path, path + ".bad");
            // The move changed what is at the path; without a new stamp the next call would
            // reload.
            s.stamp = StampOf(path);
        }
    }
    return s.values;
}

bool Write() {
    std::string path = Prefs::FilePath();
    bool ok = Files::WriteAtomic(path, S().values.dump(1), 0600);
    if (!ok) Log::Error("Prefs :: cannot save");
    // Keeps our own save from looking like another writer's. After a failed save the change stays
    // in memory.
    S().stamp = StampOf(path);
    return ok;
}

}  // namespace

std::string Prefs::FilePath() { return DataFolder::Path() + "/prefs.json"; }

int Prefs::GetInt(const std::string& key, int defaultValue) {
    std::lock_guard lock(S().mutex);
    auto& v = Values();
    auto it = v.find(key);
    return it != v.end() && it->is_number_integer() ? it->get<int>() : defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    std::lock_guard lock(S().mutex);
    auto& v = Values();
    auto it = v.find(key);
    // Integers do not count as floats here. SetFloat(1) still reads back, since it is saved as
    // 1.0.
    return it != v.end() && it->is_number_float() ? it->get<float>() : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    std::lock_guard lock(S().mutex);
    auto& v = Values();
    auto it = v.find(key);
    return it != v.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
    std::lock_guard lock(S().mutex);
    Values()[key] = value;
    Write();
}

void Prefs::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(S().mutex);
    Values()[key] = static_cast<double>(value);
    Write();
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(S().mutex);
    Values()[key] = value;
    Write();
}

// True for a value of any kind, even one that a getter would answer with its default.
bool Prefs::HasKey(const std::string& key) {
    std::lock_guard lock(S().mutex);
    return Values().contains(key);
}

void Prefs::DeleteKey(const std::string& key) {
    std::lock_guard lock(S().mutex);
    // Removing an absent key does not rewrite the file.
    if (Values().erase(key)) Write();
}

void Prefs::DeleteAll() {
    std::lock_guard lock(S().mutex);
    Values() = nlohmann::ordered_json::object();
    Write();
}

bool Prefs::Save() {
    std::lock_guard lock(S().mutex);
    // Loads first; otherwise a Save before any other access would write an empty store over the
    // file.
    Values();
    return Write();
}

}  // namespace vl
