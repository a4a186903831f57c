#pragma once
// The first-name bank: the build's "NameData" text asset, root "NameBank", a
// "Names" list of "Name" entries, and the same entries by key.
#include <pugixml.hpp>

#include <map>
#include <string>
#include <vector>

#include "learner/NameData.h"

class NameBank {
public:
    static constexpr const char* XML_ROOT = "NameBank";

    std::vector<NameData> names;
    std::map<std::string, const NameData*> data;

    NameBank() = default;
    NameBank(const NameBank&) = delete;
    NameBank& operator=(const NameBank&) = delete;

    // Fills `data` in file order; a key met again keeps its first entry (warned).
    void ConvertToDictionnary();

    void WriteXml(pugi::xml_node node) const;
    bool ReadXml(const pugi::xml_node& node);
};
