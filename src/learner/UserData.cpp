#include "learner/UserData.h"

#include "services/XmlRecord.h"

void UserData::WriteXml(pugi::xml_node node) const {
    XmlRecord::WriteText(node, "Email", email);
    XmlRecord::WriteText(node, "Token", token);
    XmlRecord::WriteText(node, "Language", currentLanguage);
    XmlRecord::WriteBool(node, "Sound", sound);
    XmlRecord::WriteBool(node, "IntroWasPlayed", introWasPlayed);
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
    auto readKid = [](const pugi::xml_node& c, KidDataPtr& out) {
        auto k = std::make_shared<KidData>();
        if (!k->ReadXml(c)) return false;
        out = k;
        return true;
    };
    for (pugi::xml_node c : node.children()) {
        bool ok = true;
        if (X::Is(c, "Email")) email = X::Text(c);
        else if (X::Is(c, "Token")) token = X::Text(c);
        else if (X::Is(c, "Language")) currentLanguage = X::Text(c);
        else if (X::Is(c, "Sound")) ok = X::ReadBool(c, sound);
        else if (X::Is(c, "IntroWasPlayed")) ok = X::ReadBool(c, introWasPlayed);
        else if (X::Is(c, "currentKid")) ok = readKid(c, currentKid);
        else if (X::Is(c, "Kids")) {
            if (!kids) kids.emplace();
            for (pugi::xml_node k : c.children("Kid")) {
                KidDataPtr kid;
                if (!(ok = readKid(k, kid))) break;
                kids->push_back(kid);
            }
        } else if (X::Is(c, "LaunchCount")) ok = X::ReadInt(c, launchCount);
        else if (X::Is(c, "GuestKid")) ok = readKid(c, guestKid);
        else if (X::Is(c, "PDFSent")) ok = X::ReadBool(c, PDFSent);
        else if (X::Is(c, "CurrentAppVersion")) currentAppVersion = X::Text(c);
        else if (X::Is(c, "SignedInWithApple")) ok = X::ReadBool(c, signedInWithApple);
        if (!ok) return false;
    }
    return true;
}
