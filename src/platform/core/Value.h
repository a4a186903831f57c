#pragma once
// The one argument a message may carry: none, bool, int, float, string, a
// vector, an object or component reference, an asset (clip, texture...) or
// any other record (a collision) carried as std::any.
#include <any>
#include <memory>
#include <string>
#include <variant>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Asset.h"

namespace vl {

class Component;
class GameObject;

class Value {
public:
    using Data = std::variant<std::monostate, bool, int, float, std::string, Vector3, Ref<GameObject>,
                              Ref<Component>, std::shared_ptr<Asset>, std::any>;

    Value() = default;
    Value(bool b) : data_(b) {}
    Value(int i) : data_(i) {}
    Value(long i) : data_(static_cast<int>(i)) {}
    Value(float f) : data_(f) {}
    Value(double d) : data_(static_cast<float>(d)) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(const Vector3& v) : data_(v) {}
    Value(const Vector2& v) : data_(Vector3(v)) {}
    Value(GameObject* go);
    Value(Ref<GameObject> go) : data_(std::move(go)) {}
    Value(Component* c);
    Value(Ref<Component> c) : data_(std::move(c)) {}
    Value(std::shared_ptr<Asset> a) : data_(std::move(a)) {}
    template <class A, class = std::enable_if_t<std::is_base_of_v<Asset, A>>>
    Value(std::shared_ptr<A> a) : data_(std::static_pointer_cast<Asset>(std::move(a))) {}
    static Value Any(std::any a) { Value v; v.data_ = std::move(a); return v; }

    bool isNone() const { return std::holds_alternative<std::monostate>(data_); }
    const Data& data() const { return data_; }

    // Conversions used to call a handler; `ok` tells whether the value fits.
    bool AsBool(bool* ok = nullptr) const;
    int AsInt(bool* ok = nullptr) const;
    float AsFloat(bool* ok = nullptr) const;
    std::string AsString(bool* ok = nullptr) const;
    Vector3 AsVector3(bool* ok = nullptr) const;
    // The object: itself, or the object of a component.
    GameObject* AsGameObject() const;
    Component* AsComponent() const;
    std::shared_ptr<Asset> AsAsset() const;
    const std::any* AsAny() const { return std::get_if<std::any>(&data_); }

    // For log lines.
    std::string Describe() const;

private:
    Data data_;
};

}  // namespace vl
