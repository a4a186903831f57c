#pragma once
#include <pugixml.hpp>

#include <string>

// How many times a child completed one exercise ("1" ... "6").
class CompletedExercise {
public:
    std::string exercise;
    int completed = 0;

    void WriteXml(pugi::xml_node node) const;
    bool ReadXml(const pugi::xml_node& node);
};
