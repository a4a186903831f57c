#pragma once
// A talk under one key ("level1intro"), in each of its language variants.
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "interaction/Scenario.h"

class ScenarioData {
public:
    std::vector<std::shared_ptr<Scenario>> scenario;
    std::string Key;
    bool hasKey = false;

    bool ReadXml(const pugi::xml_node& node, std::string* error);
};
