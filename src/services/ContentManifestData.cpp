/*
 * Reads and writes the manifest as nested XML elements, each level handing its children to the
 * level below. A ReadXml that returns false stops its parents too, so one bad version number
 * rejects the whole manifest. Elements that match no known name are skipped, and a later save
 * doesn't write them. Reading accepts any order of elements, while writing uses a fixed one.
 */
#include "services/ContentManifestData.h"

#include "services/XmlRecord.h"

void ContentValueData::WriteXml(pugi::xml_node node) const {
    XmlRecord::WriteText(node, "URL", url);
    XmlRecord::WriteInt(node, "Version", version);
}

// A missing element leaves its field as it was: a fresh record without "Version" keeps 0. Only a
// version that is present and can't be read as an integer is an error.
bool ContentValueData::ReadXml(const pugi::xml_node& node) {
    for (pugi::xml_node c : node.children()) {
        if (XmlRecord::Is(c, "URL")) url = XmlRecord::Text(c);
        else if (XmlRecord::Is(c, "Version") && !XmlRecord::TryInt(c, version)) return false;
    }
    return true;
}

static void WriteValues(pugi::xml_node node, const char* name, const std::optional<std::vector<ContentValueData>>& list) {
    // An absent list writes no element, while an empty one writes an element without children, so
    // the two remain distinct when read back.
    if (!list) return;
    pugi::xml_node l = node.append_child(name);
    for (const auto& v : *list) v.WriteXml(l.append_child("ContentValueData"));
}

static bool ReadValues(const pugi::xml_node& node, std::optional<std::vector<ContentValueData>>& out) {
    // Makes the list present even if the element has no children. It also empties it, so a
    // repeated language element replaces the earlier one instead of adding to it.
    out.emplace();
    for (pugi::xml_node item : node.children("ContentValueData")) {
        // A new record for each item keeps the URL or version of one from carrying over to the
        // next.
        ContentValueData v;
        if (!v.ReadXml(item)) return false;
        out->push_back(std::move(v));
    }
    return true;
}

void ContentLocalizedData::WriteXml(pugi::xml_node node) const {
    WriteValues(node, "fr", fr);
    WriteValues(node, "es", es);
    WriteValues(node, "en", en);
}

bool ContentLocalizedData::ReadXml(const pugi::xml_node& node) {
    for (pugi::xml_node c : node.children()) {
        if (XmlRecord::Is(c, "fr") && !ReadValues(c, fr)) return false;
        if (XmlRecord::Is(c, "es") && !ReadValues(c, es)) return false;
        if (XmlRecord::Is(c, "en") && !ReadValues(c, en)) return false;
    }
    return true;
}

// Serves both the quality and the device level. The value is created before it is read, so after a
// failure it is present but only partly filled, and the caller must discard the whole record.
template <class R>
static bool ReadOptional(const pugi::xml_node& node, std::optional<R>& out) {
    out.emplace();
    return out->ReadXml(node);
}

void ContentDeviceData::WriteXml(pugi::xml_node node) const {
    if (hd) hd->WriteXml(node.append_child("hd"));
    if (normal) normal->WriteXml(node.append_child("normal"));
}

bool ContentDeviceData::ReadXml(const pugi::xml_node& node) {
    for (pugi::xml_node c : node.children()) {
        if (XmlRecord::Is(c, "hd") && !ReadOptional(c, hd)) return false;
        if (XmlRecord::Is(c, "normal") && !ReadOptional(c, normal)) return false;
    }
    return true;
}

// ContentManager::CurrentList looks only at the android section, but ios is written too so that
// saving a loaded manifest doesn't lose it.
void ContentManifestData::WriteXml(pugi::xml_node node) const {
    if (android) android->WriteXml(node.append_child("android"));
    if (ios) ios->WriteXml(node.append_child("ios"));
}

bool ContentManifestData::ReadXml(const pugi::xml_node& node) {
    for (pugi::xml_node c : node.children()) {
        if (XmlRecord::Is(c, "android") && !ReadOptional(c, android)) return false;
        if (XmlRecord::Is(c, "ios") && !ReadOptional(c, ios)) return false;
    }
    return true;
}
