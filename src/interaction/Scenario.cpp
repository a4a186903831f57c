/*
 * Fills a talk from its XML element: the optional attributes first, then each Action child in
 * document order. Nil children are dropped with a warning, while a value that cannot be read ends
 * the whole read with false and a reason.
 */
#include "interaction/Scenario.h"

#include <cstring>

#include "platform/core/Log.h"

namespace {
constexpr const char* kSchemaInstance = "http://www.w3.org/2001/XMLSchema-instance";

// The namespace a prefix stands for at this node.
std::string NamespaceOf(pugi::xml_node node, const std::string& prefix) {
    // Walks from the node towards the root, so the nearest declaration of the prefix wins. An
    // undeclared prefix gives an empty string, which never equals the schema namespace.
    std::string attribute = "xmlns:" + prefix;
    for (; node; node = node.parent())
        if (pugi::xml_attribute a = node.attribute(attribute.c_str())) return a.value();
    return "";
}
}  // namespace

bool Scenario::IsNil(const pugi::xml_node& node) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        // Only prefixed names count: "xsi:nil" passes, a bare "nil" does not. The prefix itself is
        // free, as its namespace is what gets checked.
        const char* colon = std::strchr(a.name(), ':');
        if (!colon || std::strcmp(colon + 1, "nil") != 0) continue;
        bool nil = false;
        if (ActionData::ParseBool(a.value(), nil) && nil &&
            NamespaceOf(node, std::string(a.name(), colon)) == kSchemaInstance)
            return true;
    }
    return false;
}

bool Scenario::ReadXml(const pugi::xml_node& node, std::string* error) {
    if (pugi::xml_attribute k = node.attribute("Key")) {
        Key = k.value();
        hasKey = true;
    }
    // An absent attribute keeps the default of false; one that is present but unreadable fails the
    // read.
    if (pugi::xml_attribute s = node.attribute("IsSkipable")) {
        if (!ActionData::ParseBool(s.value(), IsSkipable)) {
            if (error) *error = std::string("scenario attribute IsSkipable does not read: \"") + s.value() + "\"";
            return false;
        }
    }
    for (pugi::xml_node child : node.children("Action")) {
        // A nil entry would be an action nobody can play: the talk would wait on it for good.
        if (IsNil(child)) {
            vl::Log::Warning("Scenario :: ReadXml :: skipped a nil Action in scenario " + Key);
            continue;
        }
        auto action = std::make_shared<ActionData>();
        // On failure the actions read so far stay in the list, so the caller must drop this
        // object, as ScenarioData does.
        if (!action->ReadXml(child, error)) return false;
        Action.push_back(std::move(action));
    }
    return true;
}
