/*
 * Converts a first name to and from XML, with the key as an attribute and the rest as child
 * elements, and turns the gender text into an enum.
 */
#include "learner/NameData.h"

#include "services/XmlRecord.h"

Gender NameData::GetGender() const {
    if (gender == "M") return Gender::MALE;
    if (gender == "F") return Gender::FEMELLE;
    return Gender::BOTH;
}

void NameData::WriteXml(pugi::xml_node node) const {
    node.append_attribute("Key").set_value(key.c_str());
    XmlRecord::WriteText(node, "Gender", gender);
    XmlRecord::WriteText(node, "AudioName", audioName);
}

bool NameData::ReadXml(const pugi::xml_node& node) {
    // A missing attribute gives an empty key, not an error. Missing child elements leave their
    // fields as they were.
    key = node.attribute("Key").value();
    for (pugi::xml_node child : node.children()) {
        if (XmlRecord::Is(child, "Gender")) gender = XmlRecord::Text(child);
        else if (XmlRecord::Is(child, "AudioName")) audioName = XmlRecord::Text(child);
    }
    return true;
}
