#pragma once
#include <pugixml.hpp>

#include <string>
#include <vector>

// The letters, vowels or sounds a child has played in one exercise, in the order first played.
class ExerciseState {
public:
    static bool DEBUG;

    std::vector<std::string> playedWith;

    void AddPlayedWith(const std::string& item);
    bool IsPlayedWith(const std::string& item) const;

    void WriteXml(pugi::xml_node node) const;
    bool ReadXml(const pugi::xml_node& node);
};
