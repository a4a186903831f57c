/*
 * Reads and writes the list of first names and builds the lookup by key, which holds pointers into
 * that list.
 */
#include "learner/NameBank.h"

#include "platform/core/Log.h"

// Call this after the list is final: growing or replacing `names` can move its entries and leave
// the pointers in `data` dangling.
void NameBank::ConvertToDictionnary() {
    data.clear();
    for (const NameData& name : names) {
        if (!data.emplace(name.key, &name).second) {
            vl::Log::Warning("NameBank :: ConvertToDictionnary :: duplicate key " + name.key + ", the first is kept");
        }
    }
}

void NameBank::WriteXml(pugi::xml_node node) const {
    pugi::xml_node list = node.append_child("Names");
    for (const NameData& name : names) name.WriteXml(list.append_child("Name"));
}

bool NameBank::ReadXml(const pugi::xml_node& node) {
    names.clear();
    for (pugi::xml_node entry : node.child("Names").children("Name")) {
        NameData name;
        name.ReadXml(entry);
        names.push_back(std::move(name));
    }
    // The old pointers went stale when `names` was cleared, so lookups find nothing until
    // ConvertToDictionnary() runs again.
    data.clear();
    return true;
}
