/*
 * Keeps layer names in one process-wide list that only grows at its end, so an index serves as a
 * lasting id and as the drawing rank.
 */
#include "platform/render/SortingLayer.h"

#include <algorithm>

namespace vl {
namespace {
std::vector<std::string>& Layers() {
    static auto* layers = new std::vector<std::string>{"Default", "Front"};
    return *layers;
}
}  // namespace

int SortingLayer::NameToID(const std::string& name) {
    auto& l = Layers();
    auto it = std::find(l.begin(), l.end(), name);
    return it == l.end() ? 0 : static_cast<int>(it - l.begin());
}

std::string SortingLayer::IDToName(int id) {
    auto& l = Layers();
    return id >= 0 && id < static_cast<int>(l.size()) ? l[id] : "Default";
}

// An id out of range ranks with "Default" at 0.
int SortingLayer::GetLayerValueFromID(int id) {
    return id >= 0 && id < static_cast<int>(Layers().size()) ? id : 0;
}

bool SortingLayer::Exists(const std::string& name) {
    auto& l = Layers();
    return std::find(l.begin(), l.end(), name) != l.end();
}

int SortingLayer::Define(const std::string& name) {
    // Defining a known name again returns its existing id; the first new name gets 2.
    if (!Exists(name)) Layers().push_back(name);
    return NameToID(name);
}

std::vector<std::string> SortingLayer::Names() { return Layers(); }

}  // namespace vl
