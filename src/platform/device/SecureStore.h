#pragma once
// Credentials (the Apple user id acts as a password): a file readable by its
// owner only, in an owner-only folder of the data folder, written
// atomically. Values never reach the log, not even in errors.
#include <string>

namespace vl {

class SecureStore {
public:
    // False (and `value` untouched) when the key is absent.
    static bool Get(const std::string& key, std::string& value);
    static bool Set(const std::string& key, const std::string& value);
    static bool Delete(const std::string& key);
    static bool Has(const std::string& key);
    // Writes are immediate; this re-checks the file's protection.
    static bool Flush();
    static std::string FilePath();
};

}  // namespace vl
