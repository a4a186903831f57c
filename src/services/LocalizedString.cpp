/*
 * Turns a key into the text to show, for the localisers built on this base. Enabling the component
 * or sending it the message looks the key up, resolves the written escapes and applies the upper
 * case; derived classes call this and put the result on their display.
 */
#include "services/LocalizedString.h"

#include "learner/AccountManager.h"
#include "learner/WordText.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"
#include "services/AppSettings.h"
#include "services/LocalizationManager.h"

using namespace vl;

void LocalizedString::Describe(Describer<LocalizedString>& d) {
    d.field("captions", &LocalizedString::captions);
    d.field("forceDefaultLanguage", &LocalizedString::forceDefaultLanguage);
    d.field("key", &LocalizedString::key);
    // The method is virtual, so the message reaches a derived class's override through this one
    // registration.
    d.message("UpdateLocalization", &LocalizedString::UpdateLocalization);
    d.message("ChangeKey", &LocalizedString::ChangeKey);
}

void LocalizedString::OnEnable() { UpdateLocalization(); }

std::string LocalizedString::Unescape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // A lone backslash at the end, or one before another character, is copied as it is. Two
        // backslashes and an n give one backslash and a line break, since only the second
        // backslash pairs with the n.
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'n' || s[i + 1] == 't')) {
            out += s[i + 1] == 'n' ? '\n' : '\t';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string LocalizedString::UpdateLocalization() {
    std::optional<std::string> force;
    if (forceDefaultLanguage) force = AppSettings::LanguageSystemToString(AppSettings::defaultLanguage);
    // Escapes are resolved before the upper case, which would turn a written "\n" into "\N" and
    // hide it from Unescape.
    std::string text = Unescape(LocalizationManager::Shared().GetLocalizableString(key, force));
    return captions ? WordText::Upper(text) : text;
}

SystemLanguage LocalizedString::LanguageValue() const {
    if (forceDefaultLanguage) return AppSettings::defaultLanguage;
    return AppSettings::StringToSystemLanguage(AccountManager::Language());
}

void LocalizedString::WarnNoDisplay() const {
    Log::Warning("Trying to localize a null Text Mesh on object " + name() + " in scene " + SceneLoader::ActiveSceneName());
}
