/*
 * Saves and restores the account with its children as XML. WriteXml leaves out children that are
 * null and a child list that does not exist; ReadXml matches elements by name, in whatever order
 * they come. Children are written in full wherever they appear, so links between them are not
 * kept. The output contains the session token.
 */
#include "learner/UserData.h"

#include "services/XmlRecord.h"

void UserData::WriteXml(pugi::xml_node node) const {
    XmlRecord::WriteText(node, "Email", email);
    XmlRecord::WriteText(node, "Token", token);
    XmlRecord::WriteText(node, "Language", currentLanguage);
    XmlRecord::WriteBool(node, "Sound", sound);
    XmlRecord::WriteBool(node, "IntroWasPlayed", introWasPlayed);
    // The current child is written whole even if it also stands in the list or is the guest, so
    // the file can hold the same child twice.
    if (currentKid) currentKid->WriteXml(node.append_child("currentKid"));
    if (kids) {
        pugi::xml_node list = node.append_child("Kids");
        for (const auto& k : *kids)
            if (k) k->WriteXml(list.append_child("Kid"));
    }
    XmlRecord::WriteInt(node, "LaunchCount", launchCount);
    if (guestKid) guestKid->WriteXml(node.append_child("GuestKid"));
    XmlRecord::WriteBool(node, "PDFSent", PDFSent);
    XmlRecord::WriteText(node, "CurrentAppVersion", currentAppVersion);
    XmlRecord::WriteBool(node, "SignedInWithApple", signedInWithApple);
}

bool UserData::ReadXml(const pugi::xml_node& node) {
    using X = XmlRecord;
    constexpr const char* R = "UserData";
    // Every call builds a separate object. After loading into a new UserData, currentKid is
    // therefore neither an entry of `kids` nor the guest object, and CurrentKidIsGuest() is false
    // until the pointers are joined again.
    auto readKid = [](const pugi::xml_node& c) {
        auto k = std::make_shared<KidData>();
        k->ReadXml(c);
        return k;
    };
    for (pugi::xml_node c : node.children()) {
        if (X::Is(c, "Email")) email = X::Text(c);
        else if (X::Is(c, "Token")) token = X::Text(c);
        else if (X::Is(c, "Language")) currentLanguage = X::Text(c);
        else if (X::Is(c, "Sound")) X::ReadBool(c, sound, R);
        else if (X::Is(c, "IntroWasPlayed")) X::ReadBool(c, introWasPlayed, R);
        else if (X::Is(c, "currentKid")) currentKid = readKid(c);
        else if (X::Is(c, "Kids")) {
            // An empty "Kids" element still gives an existing list, apart from no list at all.
            // Children are appended to those already there.
            if (!kids) kids.emplace();
            for (pugi::xml_node k : c.children("Kid")) kids->push_back(readKid(k));
        } else if (X::Is(c, "LaunchCount")) X::ReadInt(c, launchCount, R);
        else if (X::Is(c, "GuestKid")) guestKid = readKid(c);
        else if (X::Is(c, "PDFSent")) X::ReadBool(c, PDFSent, R);
        else if (X::Is(c, "CurrentAppVersion")) currentAppVersion = X::Text(c);
        else if (X::Is(c, "SignedInWithApple")) X::ReadBool(c, signedInWithApple, R);
    }
    return true;
}
