/*
 * Reads one group of language variants, handing each scenario child to Scenario and keeping
 * document order, which decides between variants of equal tag.
 */
#include "interaction/ScenarioData.h"

#include "platform/core/Log.h"

bool ScenarioData::ReadXml(const pugi::xml_node& node, std::string* error) {
    if (pugi::xml_attribute k = node.attribute("Key")) {
        Key = k.value();
        hasKey = true;
    }
    for (pugi::xml_node child : node.children("scenario")) {
        if (Scenario::IsNil(child)) {
            vl::Log::Warning("ScenarioData :: ReadXml :: skipped a nil scenario in " + Key);
            continue;
        }
        auto s = std::make_shared<Scenario>();
        // One unreadable variant fails the whole group. A variant without a Key is still kept,
        // with a warning.
        if (!s->ReadXml(child, error)) return false;
        if (!s->hasKey) vl::Log::Warning("ScenarioData :: ReadXml :: a scenario of " + Key + " has no Key: no tag finds it");
        scenario.push_back(std::move(s));
    }
    return true;
}
