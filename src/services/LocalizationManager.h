#pragma once
// Every interface text in every available language, by key, and the font of
// each text role per language. The tables are read once, on first use (on
// the main thread); lookups may come from any thread.
#include <map>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>

#include "platform/device/DeviceLanguage.h"
#include "services/LanguageData.h"

namespace vl {
class Font;
}

class LocalizationManager {
public:
    static constexpr const char* kModuleTextPath = "Texts/TovrinModuleLocalizedText/";

    static LocalizationManager& Shared();

    // The text of `key` in the forced language, else the current one; then in
    // the default language; then the key itself.
    std::string GetLocalizableString(const std::string& key,
                                     const std::optional<std::string>& forceLanguage = std::nullopt) const;

    // The font template key ("Prefabs/Fonts/ChunkFive") of a role in a language; "" for an unknown role.
    static std::string GetLocalizedFontKey(const std::string& fontName, vl::SystemLanguage language);
    // The widget font of a role in a language; null for an unknown role or a missing font.
    static std::shared_ptr<vl::Font> GetLocalizedFont(const std::string& fontName, vl::SystemLanguage language);

    // Reads one text asset into the table of a language.
    void LoadTextAsset(const std::string& p_TextPath, const std::string& p_IsoCode);
    // Reads every language's tables again from the given asset folders (tests use fixture folders).
    void Reload(const std::string& modulePrefix = kModuleTextPath,
                const std::string& gamePrefix = "Texts/GameLocalizedText/");

    // The role -> language code -> font name table; English ("en") is each role's default.
    static const std::map<std::string, std::map<std::string, std::string>>& fontNameDic();

private:
    LocalizationManager() = default;
    void LoadTextAssetLocked(const std::string& p_TextPath, const std::string& p_IsoCode);

    mutable std::shared_mutex mutex_;
    LanguageData data;
};
