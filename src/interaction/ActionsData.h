#pragma once
// The scenario file of an exercise ("action_exercise1"...): every talk its
// levels can say, in file order.
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "interaction/ScenarioData.h"

class ActionsData {
public:
    static constexpr const char* XML_ROOT = "ActionsData";

    std::vector<std::shared_ptr<ScenarioData>> Items;

    // False when a value does not read; the reason is logged (the file reader only says that it failed).
    bool ReadXml(const pugi::xml_node& node);
    // Writes nothing: scenario files are build data, never saved by the game.
    void WriteXml(pugi::xml_node) const {}
};
