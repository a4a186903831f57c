#pragma once
// A scene object: name, tag, layer, active flag, a Transform and components.
// Objects belong to a scene, or to the set kept across scene loads.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Value.h"

namespace vl {

class Component;
class Transform;
class Scene;
enum class SendMessageOptions;

class GameObject : public Object {
public:
    // A new empty object at the root of the active scene.
    static GameObject* Create(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(const std::string& t);
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent active, and not destroyed.
    bool activeInHierarchy() const { return hierarchyActive_ && alive(); }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    template <class T> T* AddComponent();
    // Adds a described component by its type name; null when the name is unknown.
    Component* AddComponent(std::string_view typeName);

    template <class T> T* GetComponent() const;
    // The first component whose described type (or a described base) is named `typeName`.
    Component* GetComponent(std::string_view typeName) const;
    template <class T> std::vector<T*> GetComponents() const;
    // Itself first, then children depth-first; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Itself, then its parents.
    template <class T> T* GetComponentInParent() const;
    // The parent's object, and the children's objects in order.
    GameObject* parentObject() const;
    std::vector<GameObject*> childObjects() const;
    // Live components, in the order they were added (the Transform first).
    std::vector<Component*> components() const;

    // Messages by name: every component of the object that answers it.
    // Return whether anything answered; with RequireReceiver a missing
    // receiver is a logged error. Inactive or destroyed objects get nothing.
    bool SendMessage(const std::string& name, const Value& arg = {},
                     SendMessageOptions opt = static_cast<SendMessageOptions>(0));
    bool SendMessage(const std::string& name, SendMessageOptions opt);
    // The object, then its parents.
    bool SendMessageUpwards(const std::string& name, const Value& arg = {},
                            SendMessageOptions opt = static_cast<SendMessageOptions>(0));
    bool SendMessageUpwards(const std::string& name, SendMessageOptions opt);
    // The object and every active descendant, depth-first.
    bool BroadcastMessage(const std::string& name, const Value& arg = {},
                          SendMessageOptions opt = static_cast<SendMessageOptions>(0));
    bool BroadcastMessage(const std::string& name, SendMessageOptions opt);

    // An active object by name (or by path "Root/Child") in every loaded scene, kept objects included.
    static GameObject* Find(std::string_view name);
    // The first active object with the tag; null, and `error` set, when the tag is not defined.
    static GameObject* FindWithTag(const std::string& tag, std::string* error = nullptr);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag, std::string* error = nullptr);
    template <class T> static T* FindObjectOfType(bool includeInactive = false);
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    // Every live object of every loaded scene and the kept set, in tree order.
    static std::vector<GameObject*> AllObjects(bool includeInactive);

private:
    friend class Engine;
    friend class Transform;
    friend class SceneLoader;
    friend class SceneBuilder;
    friend class Object;
    friend class Component;
    explicit GameObject(std::string name);
    Component* Attach(std::unique_ptr<Component> c, const struct ComponentType* type, bool runHooks);
    bool Dispatch(const std::string& name, const Value& arg, bool hasArg);
    void UpdateHierarchyActive(bool runHooks);
    static bool HasArg(const Value& v) { return !v.isNone(); }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool hierarchyActive_ = false;
    // False while a scene or template is being built: no hooks run yet.
    bool live_ = false;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace vl

#include "platform/core/Describe.h"
#include "platform/core/Transform.h"

namespace vl {

template <class T> T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    return static_cast<T*>(Attach(std::make_unique<T>(), ComponentRegistry::FindByType(typeid(T)), true));
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (c->alive())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (c->alive())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!alive() || (!includeInactive && !activeInHierarchy())) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (GameObject* child : childObjects())
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!alive() || (!includeInactive && !activeInHierarchy())) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (GameObject* child : childObjects())
        for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parentObject())
        if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
}

template <class T> T* GameObject::FindObjectOfType(bool includeInactive) {
    for (GameObject* g : AllObjects(includeInactive))
        if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* g : AllObjects(includeInactive))
        for (T* t : g->GetComponents<T>()) out.push_back(t);
    return out;
}

}  // namespace vl

#include "platform/scene/Resources.h"

namespace vl {

template <class T>
T* FieldCodec<Ref<T>>::FindOn(GameObject* go) {
    return go->GetComponent<T>();
}

template <class T>
T* ValueTo<T*, std::enable_if_t<std::is_base_of_v<Object, T>>>::Convert(const Value& v, bool& ok) {
    ok = true;
    if (v.isNone()) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        GameObject* g = v.AsGameObject();
        ok = g != nullptr || v.AsComponent() == nullptr;
        return g;
    } else {
        if (auto* t = dynamic_cast<T*>(v.AsComponent())) return t;
        if (GameObject* g = v.AsGameObject())
            if (auto* t = g->GetComponent<T>()) return t;
        ok = false;
        return nullptr;
    }
}

void WarnMissingAsset(const std::string& key, FieldContext& ctx);

template <class A>
bool FieldCodec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>>::Read(const nlohmann::json& j,
                                                                                         std::shared_ptr<A>& out,
                                                                                         FieldContext& ctx) {
    if (j.is_null()) { out = nullptr; return true; }
    if (!j.is_string()) { ctx.Error("expected an asset key"); return false; }
    std::string key = j.get<std::string>();
    if (!Resources::IsValidKey(key)) { ctx.Error("invalid asset key '" + key + "'"); return false; }
    out = Resources::Load<A>(key);
    if (!out) WarnMissingAsset(key, ctx);
    return true;
}

}  // namespace vl
