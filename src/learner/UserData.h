#pragma once
// The saved account (root "UserAccount"): e-mail, token, language, sound,
// current child, children, launch count, guest child. It holds the session
// token: never log it or any text of it.
#include <pugixml.hpp>

#include <optional>
#include <string>
#include <vector>

#include "learner/KidData.h"

class UserData {
public:
    static constexpr const char* XML_ROOT = "UserAccount";

    std::optional<std::string> email;
    std::optional<std::string> token;
    std::optional<std::string> currentLanguage;
    bool sound = true;
    bool introWasPlayed = false;
    KidDataPtr currentKid;
    std::optional<std::vector<KidDataPtr>> kids;
    int launchCount = 0;
    KidDataPtr guestKid;
    bool PDFSent = false;
    std::string currentAppVersion;
    bool signedInWithApple = false;

    // Whether the current child is the guest object itself (not a child of the same content).
    bool CurrentKidIsGuest() const { return currentKid && currentKid == guestKid; }

    void WriteXml(pugi::xml_node node) const;
    bool ReadXml(const pugi::xml_node& node);
};
