/*
 * Turns a locale id into the game's language values. The path runs from the override, or else the
 * environment, through codeset stripping and the US English default to ICU, which splits the id
 * into language, script and country. Two constant tables then map codes to SystemLanguage and
 * SystemLanguage to names and back. The override is the only mutable state and is reached under a
 * mutex; nothing is cached, so a new override takes effect at the next query.
 */
#include "platform/device/DeviceLanguage.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <array>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace vl {
namespace {

// Guards gOverride, which SetOverride may replace while another thread reads it.
std::mutex gMutex;
std::string gOverride;

// Searched in both directions, by NameOf and FromName. The size must match the number of entries:
// a larger one would add zero-filled pairs whose name is a null pointer, which FromName would then
// compare with.
constexpr std::array<std::pair<SystemLanguage, const char*>, 43> kNames{{
    {SystemLanguage::Afrikaans, "Afrikaans"}, {SystemLanguage::Arabic, "Arabic"},
    {SystemLanguage::Basque, "Basque"}, {SystemLanguage::Belarusian, "Belarusian"},
    {SystemLanguage::Bulgarian, "Bulgarian"}, {SystemLanguage::Catalan, "Catalan"},
    {SystemLanguage::Chinese, "Chinese"}, {SystemLanguage::Czech, "Czech"},
    {SystemLanguage::Danish, "Danish"}, {SystemLanguage::Dutch, "Dutch"},
    {SystemLanguage::English, "English"}, {SystemLanguage::Estonian, "Estonian"},
    {SystemLanguage::Faroese, "Faroese"}, {SystemLanguage::Finnish, "Finnish"},
    {SystemLanguage::French, "French"}, {SystemLanguage::German, "German"},
    {SystemLanguage::Greek, "Greek"}, {SystemLanguage::Hebrew, "Hebrew"},
    {SystemLanguage::Icelandic, "Icelandic"}, {SystemLanguage::Indonesian, "Indonesian"},
    {SystemLanguage::Italian, "Italian"}, {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::Korean, "Korean"}, {SystemLanguage::Latvian, "Latvian"},
    {SystemLanguage::Lithuanian, "Lithuanian"}, {SystemLanguage::Norwegian, "Norwegian"},
    {SystemLanguage::Polish, "Polish"}, {SystemLanguage::Portuguese, "Portuguese"},
    {SystemLanguage::Romanian, "Romanian"}, {SystemLanguage::Russian, "Russian"},
    {SystemLanguage::SerboCroatian, "SerboCroatian"}, {SystemLanguage::Slovak, "Slovak"},
    {SystemLanguage::Slovenian, "Slovenian"}, {SystemLanguage::Spanish, "Spanish"},
    {SystemLanguage::Swedish, "Swedish"}, {SystemLanguage::Thai, "Thai"},
    {SystemLanguage::Turkish, "Turkish"}, {SystemLanguage::Ukrainian, "Ukrainian"},
    {SystemLanguage::Vietnamese, "Vietnamese"}, {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"}, {SystemLanguage::Hungarian, "Hungarian"},
    {SystemLanguage::Unknown, "Unknown"},
}};

// ISO 639 codes of the list (Serbo-Croatian under its three modern codes).
constexpr std::array<std::pair<const char*, SystemLanguage>, 43> kCodes{{
    {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic}, {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech}, {"da", SystemLanguage::Danish}, {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English}, {"et", SystemLanguage::Estonian}, {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish}, {"fr", SystemLanguage::French}, {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek}, {"he", SystemLanguage::Hebrew}, {"iw", SystemLanguage::Hebrew},
    {"is", SystemLanguage::Icelandic}, {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian}, {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian}, {"lt", SystemLanguage::Lithuanian}, {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian}, {"nn", SystemLanguage::Norwegian}, {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian}, {"ru", SystemLanguage::Russian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak}, {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish}, {"sv", SystemLanguage::Swedish}, {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish}, {"uk", SystemLanguage::Ukrainian},
}};

// The first variable that is set and not empty wins, in the POSIX order of precedence. LC_ALL=""
// with LANG=de_DE therefore gives "de_DE".
std::string EnvironmentLocale() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return "";
}

// "fr_FR.UTF-8@euro" -> "fr_FR"; "C.UTF-8" -> "C".
std::string StripCodeset(std::string id) {
    // Either mark may come first or stand alone, so the cut is at the earlier one: "de_DE@euro"
    // becomes "de_DE".
    auto cut = id.find_first_of(".@");
    if (cut != std::string::npos) id.resize(cut);
    return id;
}

// No locale, "C" and "POSIX" read as US English.
std::string Normalise(std::string id) {
    // Stripping must come before the comparison, or "C.UTF-8" would not be recognised as "C".
    id = StripCodeset(std::move(id));
    if (id.empty() || id == "C" || id == "POSIX") return "en_US";
    return id;
}

std::string CurrentLocale() {
    std::string id;
    {
        // The override is copied under the lock, which is released before the environment is read.
        std::lock_guard lock(gMutex);
        id = gOverride;
    }
    return id.empty() ? EnvironmentLocale() : id;
}

}  // namespace

std::string DeviceLanguage::LocaleId() { return Normalise(CurrentLocale()); }

// Makes the same test as Normalise but before US English is filled in, so the two conditions must
// stay in step. "C.UTF-8" gives false and "en_US.UTF-8" gives true, although LocaleId() is "en_US"
// for both.
bool DeviceLanguage::Chosen() {
    std::string id = StripCodeset(CurrentLocale());
    return !id.empty() && id != "C" && id != "POSIX";
}

void DeviceLanguage::SetOverride(const std::string& localeId) {
    std::lock_guard lock(gMutex);
    gOverride = localeId;
}

SystemLanguage DeviceLanguage::SystemLanguageOf() {
    // ICU splits the id into its parts, so "fr_FR" yields "fr" for the table search below.
    icu::Locale locale(LocaleId().c_str());
    std::string lang = locale.getLanguage();
    // The language code alone cannot tell the two Chinese scripts apart, so this is settled before
    // the table. "zh_Hant" and "zh_TW" give ChineseTraditional, by script and by country; "zh" and
    // "zh_CN" give ChineseSimplified. The plain Chinese value is never returned here.
    if (lang == "zh") {
        std::string script = locale.getScript();
        std::string country = locale.getCountry();
        if (script == "Hant" || country == "TW" || country == "HK" || country == "MO")
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    // Hungarian is matched here because kCodes has no entry for it.
    if (lang == "hu") return SystemLanguage::Hungarian;
    for (const auto& [code, value] : kCodes)
        if (lang == code) return value;
    return SystemLanguage::Unknown;
}

std::string DeviceLanguage::SystemLanguageName() { return std::string(NameOf(SystemLanguageOf())); }

// Asks ICU directly instead of going through SystemLanguage, so languages outside the list keep
// their names: "hi_IN" gives "Hindi" here but "Unknown" from SystemLanguageName(). "zh_TW" gives
// "Chinese" here and "ChineseTraditional" there.
std::string DeviceLanguage::DisplayLanguageName() {
    icu::Locale locale(LocaleId().c_str());
    icu::UnicodeString name;
    // The explicit US locale keeps the name in English whatever language the device uses.
    locale.getDisplayLanguage(icu::Locale::getUS(), name);
    std::string out;
    name.toUTF8String(out);
    return out;
}

// The view points into a string literal, so it stays valid for the life of the program.
std::string_view DeviceLanguage::NameOf(SystemLanguage lang) {
    for (const auto& [value, name] : kNames)
        if (value == lang) return name;
    return "Unknown";
}

// The match is case-sensitive: "french" gives nullopt. "Unknown" is in the table, so it gives
// SystemLanguage::Unknown and not nullopt.
std::optional<SystemLanguage> DeviceLanguage::FromName(std::string_view name) {
    for (const auto& [value, n] : kNames)
        if (name == n) return value;
    return std::nullopt;
}

}  // namespace vl
