#include "services/XmlRecord.h"

#include <charconv>

namespace {

template <class I>
bool ParseInteger(const pugi::xml_node& node, I& out) {
    std::string text = XmlRecord::Text(node);
    size_t b = text.find_first_not_of(" \t\r\n");
    size_t e = text.find_last_not_of(" \t\r\n");
    if (b == std::string::npos) return false;
    const char* first = text.data() + b;
    const char* last = text.data() + e + 1;
    if (*first == '+') ++first;
    I value{};
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last) return false;
    out = value;
    return true;
}

}  // namespace

void XmlRecord::WriteText(pugi::xml_node node, const char* name, const std::optional<std::string>& value) {
    if (value) node.append_child(name).text().set(value->c_str());
}

void XmlRecord::WriteText(pugi::xml_node node, const char* name, const std::string& value) {
    node.append_child(name).text().set(value.c_str());
}

void XmlRecord::WriteBool(pugi::xml_node node, const char* name, bool value) {
    node.append_child(name).text().set(value ? "true" : "false");
}

void XmlRecord::WriteInt(pugi::xml_node node, const char* name, int64_t value) {
    node.append_child(name).text().set(std::to_string(value).c_str());
}

void XmlRecord::WriteDate(pugi::xml_node node, const char* name, const DateTime& value) {
    node.append_child(name).text().set(value.ToXml().c_str());
}

void XmlRecord::WriteList(pugi::xml_node node, const char* name, const char* item, const std::vector<std::string>& list) {
    pugi::xml_node l = node.append_child(name);
    for (const auto& s : list) l.append_child(item).text().set(s.c_str());
}

void XmlRecord::WriteRepeated(pugi::xml_node node, const char* name, const std::vector<std::string>& list) {
    for (const auto& s : list) node.append_child(name).text().set(s.c_str());
}

std::string XmlRecord::Text(const pugi::xml_node& node) { return node.text().get(); }

bool XmlRecord::ReadBool(const pugi::xml_node& node, bool& out) {
    std::string t = Text(node);
    if (t == "true" || t == "1") out = true;
    else if (t == "false" || t == "0") out = false;
    else return false;
    return true;
}

bool XmlRecord::ReadInt(const pugi::xml_node& node, int32_t& out) { return ParseInteger(node, out); }
bool XmlRecord::ReadUInt(const pugi::xml_node& node, uint32_t& out) { return ParseInteger(node, out); }
bool XmlRecord::ReadLong(const pugi::xml_node& node, int64_t& out) { return ParseInteger(node, out); }

bool XmlRecord::ReadDate(const pugi::xml_node& node, DateTime& out) {
    auto d = DateTime::FromXml(Text(node));
    if (!d) return false;
    out = *d;
    return true;
}

std::vector<std::string> XmlRecord::ReadList(const pugi::xml_node& node, const char* item) {
    std::vector<std::string> out;
    for (pugi::xml_node c : node.children(item)) out.push_back(Text(c));
    return out;
}
