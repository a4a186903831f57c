#pragma once
// One first name of the first-name bank: its gender and the clip that says it.
#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <string>

enum class Gender : int32_t { MALE = 0, FEMELLE = 1, BOTH = 2 };

class NameData {
public:
    std::string key;
    std::optional<std::string> gender;
    std::optional<std::string> audioName;

    // "M" and "F" exactly; anything else, a missing gender included, is both.
    Gender GetGender() const;
    std::string GetAudioName() const { return audioName.value_or(""); }

    void WriteXml(pugi::xml_node node) const;
    bool ReadXml(const pugi::xml_node& node);
};
