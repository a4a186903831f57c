#pragma once
// Element helpers shared by the saved records: one element per field, absent
// values write nothing, booleans "true"/"false", integers in decimal, dates as
// XML date-times. A value that does not read never costs the rest of the
// record: the field keeps the value it had (its default) and one warning names
// the record, the element and the value
// ("KidData :: flagSend: unknown value 'X', kept STATE_NONE").
#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/DateTime.h"

class XmlRecord {
public:
    static void WriteText(pugi::xml_node node, const char* name, const std::optional<std::string>& value);
    static void WriteText(pugi::xml_node node, const char* name, const std::string& value);
    static void WriteBool(pugi::xml_node node, const char* name, bool value);
    static void WriteInt(pugi::xml_node node, const char* name, int64_t value);
    static void WriteDate(pugi::xml_node node, const char* name, const DateTime& value);
    // List `name` holding one `item` element per entry, written also when empty.
    static void WriteList(pugi::xml_node node, const char* name, const char* item, const std::vector<std::string>& list);
    // One `name` element per entry, nothing when empty.
    static void WriteRepeated(pugi::xml_node node, const char* name, const std::vector<std::string>& list);

    static std::string Text(const pugi::xml_node& node);
    // Value readers: `record` names the record in the warning of a value that does not read.
    static void ReadBool(const pugi::xml_node& node, bool& out, const char* record);
    static void ReadInt(const pugi::xml_node& node, int32_t& out, const char* record);
    static void ReadUInt(const pugi::xml_node& node, uint32_t& out, const char* record);
    static void ReadLong(const pugi::xml_node& node, int64_t& out, const char* record);
    static void ReadDate(const pugi::xml_node& node, DateTime& out, const char* record);
    // A whole decimal number in range, for records that refuse themselves on a bad one.
    static bool TryInt(const pugi::xml_node& node, int32_t& out);
    // An enumeration written by value name: `names` lists them in value order.
    template <class E, size_t N>
    static void ReadEnum(const pugi::xml_node& node, const char* const (&names)[N], E& out, const char* record) {
        if (!EnumFromName(names, Text(node), out)) Refused(record, node, std::string("kept ") + names[static_cast<size_t>(out)]);
    }
    // The warning of a value that does not read; `outcome` says what was done instead ("kept 0", "skipped").
    static void Refused(const char* record, const pugi::xml_node& node, const std::string& outcome);
    // The texts of the `item` children of a list element.
    static std::vector<std::string> ReadList(const pugi::xml_node& node, const char* item);

    static bool Is(const pugi::xml_node& node, const char* name) { return std::string_view(node.name()) == name; }

    template <class E, size_t N>
    static bool EnumFromName(const char* const (&names)[N], std::string_view text, E& out) {
        for (size_t i = 0; i < N; ++i)
            if (text == names[i]) {
                out = static_cast<E>(i);
                return true;
            }
        return false;
    }
};
