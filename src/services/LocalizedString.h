#pragma once
// Base of the text localisers: a scene text is placed as a key, and the
// component shows the text of that key in the current language. Every one
// refreshes when enabled and on the message "UpdateLocalization".
#include <string>

#include "platform/core/Component.h"
#include "platform/device/DeviceLanguage.h"

class LocalizedString : public vl::Component {
public:
    static void Describe(vl::Describer<LocalizedString>& d);
    // A text's written "\n" and "\t" made a line break and a tab.
    static std::string Unescape(const std::string& s);

    bool captions = false;
    bool forceDefaultLanguage = false;
    std::string key;

    void OnEnable() override;
    void ChangeKey(const std::string& newKey) { key = newKey; }
    // The text to show: the key's text with "\n" and "\t" turned into a line
    // break and a tab, in upper case with `captions`. The base shows it nowhere.
    virtual std::string UpdateLocalization();

protected:
    // The language the text is shown in: French with forceDefaultLanguage, else the current one.
    vl::SystemLanguage LanguageValue() const;
    void WarnNoDisplay() const;
};
