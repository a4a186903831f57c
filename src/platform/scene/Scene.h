#pragma once
// One loaded scene: its name, its root objects in order, and the settings of its file.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vl {

class GameObject;

class Scene {
public:
    std::string name;
    // The asset key of its file ("scenes/Name"); empty for the kept set.
    std::string key;
    std::vector<GameObject*> roots;
    // The file's "settings" object, read by the engine's systems (light colour, camera...).
    nlohmann::json settings = nlohmann::json::object();
    // The set of objects kept across scene loads.
    bool kept = false;
    bool loaded = true;
};

}  // namespace vl
