/*
 * Holds the process-wide table of described component types and answers lookups by registered name
 * or C++ type. Registration creates an entry and hands it back by reference, and a Describer then
 * fills in its fields and messages. Message calls and type tests read the finished entries.
 */
#include "platform/core/Describe.h"

#include <algorithm>
#include <map>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace vl {
namespace {

struct Registry {
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName;
    // Borrowed pointers: the entries belong to byName.
    std::unordered_map<std::type_index, ComponentType*> byType;
};

// Built on first use, because registrars are static objects whose order across source files is
// unspecified. It is never deleted, so entries outlive static destruction.
Registry& R() {
    static Registry* r = new Registry();
    return *r;
}

}  // namespace

const FieldInfo* ComponentType::FindField(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

// Falls back to the other arity when the preferred one is absent. With handlers of arity 0, 1, 0
// in that order, a call without an argument gets the third and a call with one gets the second.
const MessageInfo* ComponentType::FindMessage(const std::string& n, bool hasArg) const {
    auto it = messages.find(n);
    if (it == messages.end() || it->second.empty()) return nullptr;
    const MessageInfo* zero = nullptr;
    const MessageInfo* one = nullptr;
    // The last description wins, so a derived class replaces its base's handler.
    for (const auto& m : it->second) (m.arity == 0 ? zero : one) = &m;
    if (hasArg) return one ? one : zero;
    return zero ? zero : one;
}

// Matches a base by its registered name, so a base that has no registry entry of its own is
// skipped.
bool ComponentType::IsA(std::string_view typeName) const {
    if (name == typeName) return true;
    for (const auto& b : bases)
        if (const ComponentType* bt = ComponentRegistry::FindByType(b))
            if (bt->IsA(typeName)) return true;
    return false;
}

// A name already present returns its existing entry and leaves byType untouched.
ComponentType& ComponentRegistry::Register(std::string name, std::type_index type) {
    Registry& r = R();
    auto it = r.byName.find(name);
    if (it != r.byName.end()) return *it->second;
    auto t = std::make_unique<ComponentType>();
    t->name = name;
    t->type = type;
    ComponentType* raw = t.get();
    r.byName.emplace(std::move(name), std::move(t));
    r.byType[type] = raw;
    return *raw;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    Registry& r = R();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::FindByType(std::type_index type) {
    Registry& r = R();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

bool ComponentRegistry::AnyAnswers(const std::string& message) {
    for (const auto& [n, t] : R().byName)
        if (t->Answers(message)) return true;
    return false;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [n, t] : R().byName) out.push_back(n);
    return out;
}

void LogBadArgument(const std::string& message, const Value& v) {
    Log::Error("SendMessage " + message + ": the argument " + v.Describe() + " does not fit the method");
}

// The transform is described with no fields: scene files set it through "transform".
static void DescribeTransform(Describer<Transform>&) {}
// Registers by hand, without ComponentRegistrar, so the create function stays empty.
struct TransformRegistrar {
    TransformRegistrar() {
        ComponentType& t = ComponentRegistry::Register("Transform", typeid(Transform));
        Describer<Transform> d(t);
        DescribeTransform(d);
    }
};
static TransformRegistrar gTransformRegistrar;

}  // namespace vl
