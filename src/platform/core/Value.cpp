/*
 * Holds one message argument and converts it to the type a handler asks for. The conversions that
 * take ok set it to true first and clear it only when no held type fits, so an empty value counts
 * as a fit and yields false, zero or empty text. Object, component and asset lookups report a
 * mismatch as null instead.
 */
#include "platform/core/Value.h"

#include <cstdlib>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace vl {

Value::Value(GameObject* go) : data_(Ref<GameObject>(go)) {}
Value::Value(Component* c) : data_(Ref<Component>(c)) {}

bool Value::AsBool(bool* ok) const {
    if (ok) *ok = true;
    if (auto* b = std::get_if<bool>(&data_)) return *b;
    if (auto* i = std::get_if<int>(&data_)) return *i != 0;
    if (auto* f = std::get_if<float>(&data_)) return *f != 0;
    if (auto* s = std::get_if<std::string>(&data_)) {
        // Only these spellings fit; text such as "1" or "TRUE" clears ok.
        if (*s == "true" || *s == "True") return true;
        if (*s == "false" || *s == "False") return false;
    }
    if (isNone()) return false;
    if (ok) *ok = false;
    return false;
}

int Value::AsInt(bool* ok) const {
    if (ok) *ok = true;
    if (auto* i = std::get_if<int>(&data_)) return *i;
    // Drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (auto* f = std::get_if<float>(&data_)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&data_)) return *b ? 1 : 0;
    if (auto* s = std::get_if<std::string>(&data_)) {
        char* end = nullptr;
        long v = std::strtol(s->c_str(), &end, 10);
        // The whole text must be a number: "12" fits, "12px" stops at the "p" and does not. Empty
        // text needs its own test, since there the end is reached at once.
        if (end && *end == '\0' && !s->empty()) return static_cast<int>(v);
    }
    if (isNone()) return 0;
    if (ok) *ok = false;
    return 0;
}

float Value::AsFloat(bool* ok) const {
    if (ok) *ok = true;
    if (auto* f = std::get_if<float>(&data_)) return *f;
    if (auto* i = std::get_if<int>(&data_)) return static_cast<float>(*i);
    if (auto* b = std::get_if<bool>(&data_)) return *b ? 1.f : 0.f;
    if (auto* s = std::get_if<std::string>(&data_)) {
        char* end = nullptr;
        float v = std::strtof(s->c_str(), &end);
        if (end && *end == '\0' && !s->empty()) return v;
    }
    if (isNone()) return 0;
    if (ok) *ok = false;
    return 0;
}

std::string Value::AsString(bool* ok) const {
    if (ok) *ok = true;
    if (auto* s = std::get_if<std::string>(&data_)) return *s;
    if (isNone()) return "";
    if (auto* i = std::get_if<int>(&data_)) return std::to_string(*i);
    if (auto* b = std::get_if<bool>(&data_)) return *b ? "True" : "False";
    // Prints six decimals, so 0.5 becomes "0.500000".
    if (auto* f = std::get_if<float>(&data_)) return std::to_string(*f);
    // A component gives its object's name; a reference that yields null falls through and clears
    // ok.
    if (GameObject* g = AsGameObject()) return g->name();
    if (ok) *ok = false;
    return "";
}

Vector3 Value::AsVector3(bool* ok) const {
    if (ok) *ok = true;
    if (auto* v = std::get_if<Vector3>(&data_)) return *v;
    if (isNone()) return {};
    if (ok) *ok = false;
    return {};
}

GameObject* Value::AsGameObject() const {
    if (auto* g = std::get_if<Ref<GameObject>>(&data_)) return g->get();
    if (auto* c = std::get_if<Ref<Component>>(&data_)) return c->get() ? c->get()->gameObject() : nullptr;
    return nullptr;
}

Component* Value::AsComponent() const {
    if (auto* c = std::get_if<Ref<Component>>(&data_)) return c->get();
    return nullptr;
}

std::shared_ptr<Asset> Value::AsAsset() const {
    if (auto* a = std::get_if<std::shared_ptr<Asset>>(&data_)) return *a;
    return nullptr;
}

std::string Value::Describe() const {
    // Tested first because AsString accepts an empty value and would leave a blank in the log.
    if (isNone()) return "(none)";
    bool ok = false;
    std::string s = AsString(&ok);
    if (ok) return s;
    if (auto a = AsAsset()) return a->name();
    return "(value)";
}

}  // namespace vl
