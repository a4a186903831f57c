#pragma once
// The small key-value store of the game ("loginMode", "MenuMusic", ...): a
// JSON file "prefs.json" in the data folder, owner-only, rewritten
// atomically on every change, so a crash never leaves half a file. A key
// holds one kind of value; reading it as another kind gives the default.
#include <string>

namespace vl {

class Prefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes now (changes are written at once already; kept for callers that flush).
    static bool Save();
    // The file, for tests.
    static std::string FilePath();
};

}  // namespace vl
