/*
 * Converts record fields to and from XML elements. The writers append child elements to the given
 * node. The scalar readers take an element the caller has already found and change the output only
 * when its text parses; otherwise they log through Refused and keep the old value. A record must
 * therefore hold its defaults before it is read. TryInt is the quiet variant, reporting failure by
 * its result alone.
 */
#include "services/XmlRecord.h"

#include <charconv>

#include "platform/core/Log.h"
#include "platform/ui/Utf8.h"

namespace {

// Accepts one whole number with blanks around it. "12a", an empty text and a number too large for
// the type fail and leave out untouched; so does "-1" for an unsigned type.
template <class I>
bool ParseInteger(const pugi::xml_node& node, I& out) {
    std::string text = XmlRecord::Text(node);
    size_t b = text.find_first_not_of(" \t\r\n");
    size_t e = text.find_last_not_of(" \t\r\n");
    if (b == std::string::npos) return false;
    const char* first = text.data() + b;
    const char* last = text.data() + e + 1;
    // from_chars takes no leading plus, so it is skipped here: "+7" reads as 7. In "+-7" the plus
    // stays, and the text is refused.
    if (*first == '+' && last - first > 1 && first[1] != '-') ++first;
    I value{};
    auto [ptr, ec] = std::from_chars(first, last, value);
    // Stopping before the end means trailing characters, which make the whole value invalid.
    if (ec != std::errc() || ptr != last) return false;
    out = value;
    return true;
}

}  // namespace

// No value writes no element, while an empty string writes an empty one, so the two stay distinct
// in the file.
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

// The wrapper element is written even for an empty list; WriteRepeated writes nothing then.
void XmlRecord::WriteList(pugi::xml_node node, const char* name, const char* item, const std::vector<std::string>& list) {
    pugi::xml_node l = node.append_child(name);
    for (const auto& s : list) l.append_child(item).text().set(s.c_str());
}

void XmlRecord::WriteRepeated(pugi::xml_node node, const char* name, const std::vector<std::string>& list) {
    for (const auto& s : list) node.append_child(name).text().set(s.c_str());
}

// pugixml gives an empty string for a missing node or one without text, so the result is usable in
// both cases.
std::string XmlRecord::Text(const pugi::xml_node& node) { return node.text().get(); }

void XmlRecord::Refused(const char* record, const pugi::xml_node& node, const std::string& outcome) {
    // The value is quoted short and without control characters: it came from a damaged file.
    constexpr size_t kShown = 40;
    std::string value = Text(node), shown;
    vl::Utf8::ForEach(vl::Utf8::Prefix(value, kShown), [&](std::string_view ch, vl::Utf8::Character c) {
        // Invalid sequences and control characters each become a question mark, which keeps the
        // warning on one line.
        shown += c.valid && c.codePoint >= 0x20 && c.codePoint != 0x7F ? std::string(ch) : "?";
        return true;
    });
    if (vl::Utf8::Length(value) > kShown) shown += "...";
    vl::Log::Warning(std::string(record) + " :: " + node.name() + ": unknown value '" + shown + "', " + outcome);
}

// The match is exact, without trimming or case folding: "True" is refused and the old value stays.
void XmlRecord::ReadBool(const pugi::xml_node& node, bool& out, const char* record) {
    std::string t = Text(node);
    if (t == "true" || t == "1") out = true;
    else if (t == "false" || t == "0") out = false;
    else Refused(record, node, out ? "kept true" : "kept false");
}

bool XmlRecord::TryInt(const pugi::xml_node& node, int32_t& out) { return ParseInteger(node, out); }

void XmlRecord::ReadInt(const pugi::xml_node& node, int32_t& out, const char* record) {
    // A failed parse has not touched out, so the message names the value really kept.
    if (!ParseInteger(node, out)) Refused(record, node, "kept " + std::to_string(out));
}
void XmlRecord::ReadUInt(const pugi::xml_node& node, uint32_t& out, const char* record) {
    if (!ParseInteger(node, out)) Refused(record, node, "kept " + std::to_string(out));
}
void XmlRecord::ReadLong(const pugi::xml_node& node, int64_t& out, const char* record) {
    if (!ParseInteger(node, out)) Refused(record, node, "kept " + std::to_string(out));
}

void XmlRecord::ReadDate(const pugi::xml_node& node, DateTime& out, const char* record) {
    if (auto d = DateTime::FromXml(Text(node))) out = *d;
    else Refused(record, node, "kept " + out.ToXml());
}

std::vector<std::string> XmlRecord::ReadList(const pugi::xml_node& node, const char* item) {
    std::vector<std::string> out;
    // Only direct children named item count, in document order; an empty element gives an empty
    // string.
    for (pugi::xml_node c : node.children(item)) out.push_back(Text(c));
    return out;
}
