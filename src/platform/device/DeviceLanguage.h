#pragma once
// The device's language, as the game asks for it: the platform's
// system-language name and the display language of the default locale,
// both as English names of the language list below. On the desktop both come
// from the locale in LC_ALL / LC_MESSAGES / LANG; tests set a locale id.
#include <optional>
#include <string>
#include <string_view>

namespace vl {

// The platform's list of system languages, by English name.
enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
    Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Icelandic, Indonesian, Italian, Japanese,
    Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak,
    Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
    ChineseTraditional, Hungarian, Unknown
};

class DeviceLanguage {
public:
    // The locale id in use ("fr_FR", "zh_TW", ...), from the override or the environment.
    static std::string LocaleId();
    // Replaces the environment's locale ("hi_IN"); an empty id goes back to the environment.
    static void SetOverride(const std::string& localeId);
    // False when no language was chosen: no locale at all, or the bare "C" / "POSIX" one
    // (LocaleId() then reads as US English, for sorting and number forms).
    static bool Chosen();

    // The platform's system language of the locale; Unknown for languages outside the list.
    static SystemLanguage SystemLanguageOf();
    // Its English name ("French", "ChineseTraditional", "Unknown").
    static std::string SystemLanguageName();
    // The display language of the locale written in US English ("French", "Hindi", "Chinese").
    static std::string DisplayLanguageName();

    static std::string_view NameOf(SystemLanguage lang);
    // The language with exactly this English name, if any.
    static std::optional<SystemLanguage> FromName(std::string_view name);
};

}  // namespace vl
