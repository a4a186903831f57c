/*
 * Appends the ScenarioData children of a node to `Items` in document order and stops at the first
 * one that does not read.
 */
#include "interaction/ActionsData.h"

#include "platform/core/Log.h"

bool ActionsData::ReadXml(const pugi::xml_node& node) {
    for (pugi::xml_node child : node.children("ScenarioData")) {
        if (Scenario::IsNil(child)) {
            vl::Log::Warning("ActionsData :: ReadXml :: skipped a nil ScenarioData");
            continue;
        }
        auto group = std::make_shared<ScenarioData>();
        std::string error;
        if (!group->ReadXml(child, &error)) {
            vl::Log::Warning("ActionsData :: ReadXml :: " + error + " (ScenarioData " + group->Key + ")");
            // The groups read before the bad one stay in `Items`.
            return false;
        }
        Items.push_back(std::move(group));
    }
    return true;
}
