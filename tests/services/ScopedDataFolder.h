/*
 * Ties the static data folder override to an object's lifetime, so a test must create it before
 * anything reads or saves data.
 */
#pragma once
// A fresh, empty data folder for one test, removed afterwards.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/device/DataFolder.h"

class ScopedDataFolder {
public:
    ScopedDataFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "velloram-test-XXXXXX").string();
        path_ = mkdtemp(tmpl.data());
        vl::DataFolder::SetOverride(path_);
    }
    ~ScopedDataFolder() {
        vl::DataFolder::SetOverride("");
        // With an error_code, a failed removal can't throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};
