#pragma once
// One language variant of a talk: its actions in play order.
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "interaction/ActionData.h"

class Scenario {
public:
    // Not in the file: the key under which the provider last found this talk.
    std::string Name;
    // A tap on the level's character may cut the talk short.
    bool IsSkipable = false;
    std::vector<std::shared_ptr<ActionData>> Action;
    // The language tag of this variant; "default" is the one every caller asks for.
    std::string Key;
    bool hasKey = false;

    bool ReadXml(const pugi::xml_node& node, std::string* error);

    // An element written as nil with the XML Schema instance attribute (xsi:nil="true").
    static bool IsNil(const pugi::xml_node& node);
};
