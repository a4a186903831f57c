/*
 * Keeps one text table per language and answers lookups with a fallback instead of an error.
 * Shared creates the instance and loads it before other threads can see it. Reload and
 * LoadTextAsset change the tables under the exclusive lock, and GetLocalizableString reads them
 * under the shared one. The font functions use a constant table and need no lock.
 */
#include "services/LocalizationManager.h"

#include <atomic>
#include <mutex>

#include "learner/AccountManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "services/AppSettings.h"
#include "services/FileManager.h"

#include "platform/ui/Font.h"

using namespace vl;

LocalizationManager& LocalizationManager::Shared() {
    static std::mutex locker;
    static std::atomic<LocalizationManager*> instance{nullptr};
    LocalizationManager* p = instance.load(std::memory_order_acquire);
    if (!p) {
        std::lock_guard lock(locker);
        // Another thread may have built the instance while this one waited for the lock. Storing
        // it with release only after Reload means that a thread getting the pointer by the acquire
        // load also sees the filled tables.
        p = instance.load(std::memory_order_relaxed);
        if (!p) {
            p = new LocalizationManager();
            p->Reload();
            instance.store(p, std::memory_order_release);
        }
    }
    return *p;
}

void LocalizationManager::Reload(const std::string& modulePrefix, const std::string& gamePrefix) {
    std::unique_lock lock(mutex_);
    data = LanguageData{};
    for (SystemLanguage lang : AppSettings::availableLanguage()) {
        const std::string code = AppSettings::LanguageSystemToString(lang);
        // The module file goes first so that the game's text replaces it where both have a key.
        LoadTextAssetLocked(modulePrefix + code, code);
        LoadTextAssetLocked(gamePrefix + code, code);
    }
}

void LocalizationManager::LoadTextAsset(const std::string& p_TextPath, const std::string& p_IsoCode) {
    std::unique_lock lock(mutex_);
    LoadTextAssetLocked(p_TextPath, p_IsoCode);
}

// The caller must hold mutex_ exclusively; locking it again here would be undefined. An asset that
// is missing or does not parse leaves the tables unchanged.
void LocalizationManager::LoadTextAssetLocked(const std::string& p_TextPath, const std::string& p_IsoCode) {
    auto asset = Resources::LoadText(p_TextPath);
    if (!asset) {
        Log::Warning("LocalizationManager :: Resource " + p_TextPath + " not found");
        return;
    }
    auto parsed = FileManager::DeserializeDataFromString<LanguageDataSpecific>(asset->text());
    if (!parsed) {
        Log::Warning("LocalizationManager :: Resource " + p_TextPath + " is not well formed");
        return;
    }
    auto it = data.languages.find(p_IsoCode);
    if (it != data.languages.end()) {
        it->second->AddData(parsed.get());
    } else {
        // Moves the parsed entries into the table that Find reads; without this the first asset's
        // texts would not be found.
        parsed->UpdateDictionnary(&parsed->dataList);
        data.languages[p_IsoCode] = parsed;
    }
}

std::string LocalizationManager::GetLocalizableString(const std::string& key,
                                                      const std::optional<std::string>& forceLanguage) const {
    const std::string language = forceLanguage ? *forceLanguage : AccountManager::Language();
    const std::string fallback = AppSettings::LanguageSystemToString(AppSettings::defaultLanguage);
    std::shared_lock lock(mutex_);
    auto table = data.languages.find(language);
    if (table == data.languages.end()) table = data.languages.find(fallback);
    if (table == data.languages.end()) return key;
    // Returns a copy, since a later Reload frees the table. A key missing here is tried in the
    // default language, and then the key itself is the answer.
    if (const std::string* text = table->second->Find(key)) return *text;
    auto def = data.languages.find(fallback);
    if (def != data.languages.end())
        if (const std::string* text = def->second->Find(key)) return *text;
    return key;
}

// Each role must have an "en" entry: GetLocalizedFontKey uses it without a test when a language
// has none of its own.
const std::map<std::string, std::map<std::string, std::string>>& LocalizationManager::fontNameDic() {
    static const std::map<std::string, std::string> shared{
        {"ru", "Arial-ru"},     {"ja", "ChunkFive-ja"}, {"ko", "ChunkFive-ko"},
        {"zh", "ChunkFive-zh"}, {"th", "Tahoma-th"},    {"hi", "Gargi-hi"}};
    static const std::map<std::string, std::map<std::string, std::string>> table = [] {
        std::map<std::string, std::map<std::string, std::string>> t;
        t["HeaderFont"] = shared;
        t["HeaderFont"]["en"] = "ChunkFive";
        t["TextFont"] = shared;
        t["TextFont"]["en"] = "Droidsans";
        t["TutorielFont"] = shared;
        t["TutorielFont"]["en"] = "Droidsans";
        t["TutorielFont"]["fr"] = "StanberryRegular";
        return t;
    }();
    return table;
}

// For the code "fr", "TutorielFont" gives "Prefabs/Fonts/StanberryRegular", while "TextFont" has
// no such entry and gives "Prefabs/Fonts/Droidsans". An unknown role gives an empty key, which
// GetLocalizedFont turns into null.
std::string LocalizationManager::GetLocalizedFontKey(const std::string& fontName, SystemLanguage language) {
    const auto& dic = fontNameDic();
    auto role = dic.find(fontName);
    if (role == dic.end()) return "";
    // Languages without a code of their own share "en", so they take the English entry.
    auto it = role->second.find(AppSettings::LanguageSystemToString(language));
    if (it == role->second.end()) it = role->second.find("en");
    return "Prefabs/Fonts/" + it->second;
}

std::shared_ptr<Font> LocalizationManager::GetLocalizedFont(const std::string& fontName, SystemLanguage language) {
    std::string key = GetLocalizedFontKey(fontName, language);
    if (key.empty()) return nullptr;
    return Resources::Load<Font>(key);
}
