#pragma once
// Named drawing layers, back to front: "Default" then "Front", then any
// layer the build adds (assets/build.json "sortingLayers", or Define).
#include <string>
#include <vector>

namespace vl {

class SortingLayer {
public:
    // The layer's id; unknown names give the "Default" id (0).
    static int NameToID(const std::string& name);
    static std::string IDToName(int id);
    // The drawing rank of a layer id (higher draws later).
    static int GetLayerValueFromID(int id);
    static bool Exists(const std::string& name);
    // Adds a layer in front of the existing ones; returns its id.
    static int Define(const std::string& name);
    static std::vector<std::string> Names();
};

}  // namespace vl
