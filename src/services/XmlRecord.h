#pragma once
// Element helpers shared by the saved records: one element per field, absent
// values write nothing, booleans "true"/"false", integers in decimal, dates as
// XML date-times. Readers return false on a value that does not read, so a
// damaged record is refused as a whole rather than half loaded.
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
    static bool ReadBool(const pugi::xml_node& node, bool& out);
    static bool ReadInt(const pugi::xml_node& node, int32_t& out);
    static bool ReadUInt(const pugi::xml_node& node, uint32_t& out);
    static bool ReadLong(const pugi::xml_node& node, int64_t& out);
    static bool ReadDate(const pugi::xml_node& node, DateTime& out);
    // The texts of the `item` children of a list element.
    static std::vector<std::string> ReadList(const pugi::xml_node& node, const char* item);

    static bool Is(const pugi::xml_node& node, const char* name) { return std::string_view(node.name()) == name; }

    // An enumeration written by value name: `names` lists them in value order.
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
