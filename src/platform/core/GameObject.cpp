/*
 * Builds scene objects, runs the activation hooks of their components and delivers messages by
 * name. Create hands a new object to the Engine, gives it a scene and then marks it live. From
 * there hierarchyActive_ caches whether the object and its whole parent chain are active;
 * UpdateHierarchyActive recomputes it down the tree and calls Awake, OnEnable and OnDisable as it
 * changes. Attach runs the same first hooks for a component joining an object that is already
 * active. Hooks and message handlers can change the tree while a loop runs, so those loops work on
 * copied lists and recheck state.
 */
#include "platform/core/GameObject.h"

#include "platform/app/Engine.h"
#include "platform/core/Component.h"
#include "platform/core/Describe.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace vl {

// The Transform is wired by hand instead of through Attach, so transform_ is set from construction
// on and stays first in components_. Nothing is tracked and no hook runs yet.
GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    t->type_ = ComponentRegistry::FindByType(typeid(Transform));
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    Engine& e = Engine::Current();
    // The constructor is private, so make_unique could not reach it.
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = e.Adopt(std::move(go));
    raw->scene_ = e.activeScene() ? e.activeScene() : e.keptScene();
    raw->transform_->AttachTo(nullptr);
    // Must come before UpdateHierarchyActive, which counts an object that is not live as inactive;
    // the new object would otherwise stay off.
    raw->live_ = true;
    // The Transform skipped Attach, so its tracking is done here.
    e.TrackComponent(raw->transform_);
    raw->UpdateHierarchyActive(true);
    return raw;
}

// An undefined tag leaves the old one in place. With no Engine running there is no list to check
// against, and the tag is taken as given.
void GameObject::SetTag(const std::string& t) {
    Engine* e = Engine::TryCurrent();
    if (e && !e->IsTagDefined(t)) {
        Log::Error("GameObject :: Tag: " + t + " is not defined.");
        return;
    }
    tag_ = t;
}

// Under an inactive parent this changes activeSelf_ alone: the hierarchy state stays false, and
// hooks wait until the parent is turned on.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || !alive()) return;
    activeSelf_ = active;
    UpdateHierarchyActive(live_);
}

// Works from parent to child, because each child reads its parent's hierarchyActive_. Example: a
// child with activeSelf_ true under an inactive parent computes false; when the parent is switched
// on, its own flag turns true first, then the recursion computes true for the child.
void GameObject::UpdateHierarchyActive(bool runHooks) {
    Transform* p = transform_->parent();
    bool now = alive() && activeSelf_ && (!p || p->gameObject()->hierarchyActive_) && live_;
    if (now == hierarchyActive_) {
        // Children may still differ (a re-parented subtree).
        for (Transform* c : std::vector<Transform*>(transform_->children())) c->gameObject()->UpdateHierarchyActive(runHooks);
        return;
    }
    // Stored before any hook runs, so a hook that calls SetActive compares against the new state,
    // and the loop below notices if it was turned off again.
    hierarchyActive_ = now;
    auto comps = components();
    if (now) {
        for (Component* c : comps) {
            // An earlier hook in this loop may have destroyed this component or deactivated the
            // object.
            if (!c->alive() || !hierarchyActive_) continue;
            // awoken_ is not reset on deactivation, so Awake is not repeated, while enableCalled_
            // pairs each OnEnable with an OnDisable. Both flags are set even when runHooks is
            // false, so a skipped hook is not made up for later.
            if (!c->awoken_) {
                c->awoken_ = true;
                if (runHooks) c->Awake();
            }
            // Checked afresh because Awake may have destroyed or disabled the component, or caused
            // a nested update that already enabled it.
            if (c->alive() && c->enabled_ && !c->enableCalled_ && hierarchyActive_) {
                c->enableCalled_ = true;
                if (runHooks) c->OnEnable();
            }
        }
    } else {
        for (Component* c : comps) {
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                if (runHooks) c->OnDisable();
            }
            // Routines end with the object's activity.
            if (auto* s = RoutineScheduler::Current()) s->StopOwned(c);
        }
    }
    for (Transform* c : std::vector<Transform*>(transform_->children())) c->gameObject()->UpdateHierarchyActive(runHooks);
}

// Takes ownership of the component; on a destroyed object it is freed and null returned. If the
// object is inactive, awoken_ stays false and the next activation runs Awake and OnEnable.
Component* GameObject::Attach(std::unique_ptr<Component> c, const ComponentType* type, bool runHooks) {
    if (!alive()) return nullptr;
    c->gameObject_ = this;
    c->type_ = type;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (!live_) return raw;  // a scene being built: hooks run when it is activated
    Engine::Current().TrackComponent(raw);
    if (hierarchyActive_ && runHooks) {
        raw->awoken_ = true;
        raw->Awake();
        if (raw->alive() && raw->enabled_ && hierarchyActive_ && !raw->enableCalled_) {
            raw->enableCalled_ = true;
            raw->OnEnable();
        }
    }
    return raw;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const ComponentType* t = ComponentRegistry::Find(typeName);
    if (!t || !t->create) {
        Log::Error("GameObject :: AddComponent: unknown component type " + std::string(typeName));
        return nullptr;
    }
    return Attach(t->create(), t, true);
}

// Components without a described type are skipped.
Component* GameObject::GetComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->alive() && c->type_ && c->type_->IsA(typeName)) return c.get();
    return nullptr;
}

GameObject* GameObject::parentObject() const {
    Transform* p = transform_->parent();
    return p ? p->gameObject() : nullptr;
}

std::vector<GameObject*> GameObject::childObjects() const {
    std::vector<GameObject*> out;
    for (Transform* c : transform_->children()) out.push_back(c->gameObject());
    return out;
}

std::vector<Component*> GameObject::components() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (const auto& c : components_)
        if (c->alive()) out.push_back(c.get());
    return out;
}

bool GameObject::Dispatch(const std::string& name, const Value& arg, bool hasArg) {
    if (!activeInHierarchy()) return false;
    bool answered = false;
    std::vector<Ref<Component>> targets;
    // Held as Ref, so a component destroyed by an earlier handler reads as null and is passed
    // over.
    for (Component* c : components()) targets.emplace_back(c);
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (!c) continue;
        if (c->CallMessage(name, arg, hasArg)) answered = true;
    }
    return answered;
}

static void ReportNoReceiver(const std::string& name, const GameObject* go) {
    Log::Error("SendMessage " + name + " has no receiver! (" + go->name() + ")");
}

bool GameObject::SendMessage(const std::string& name, const Value& arg, SendMessageOptions opt) {
    if (!alive()) return false;
    bool ok = Dispatch(name, arg, HasArg(arg));
    if (!ok && opt == SendMessageOptions::RequireReceiver) ReportNoReceiver(name, this);
    return ok;
}

bool GameObject::SendMessage(const std::string& name, SendMessageOptions opt) { return SendMessage(name, Value{}, opt); }

bool GameObject::SendMessageUpwards(const std::string& name, const Value& arg, SendMessageOptions opt) {
    if (!alive()) return false;
    bool ok = false;
    // The chain is fixed before the first call, so a handler that re-parents objects does not
    // change who is asked. Inactive parents answer nothing but do not stop the climb.
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = transform_; t; t = t->parent()) chain.emplace_back(t->gameObject());
    for (auto& g : chain)
        if (g && g->Dispatch(name, arg, HasArg(arg))) ok = true;
    if (!ok && opt == SendMessageOptions::RequireReceiver) ReportNoReceiver(name, this);
    return ok;
}

bool GameObject::SendMessageUpwards(const std::string& name, SendMessageOptions opt) {
    return SendMessageUpwards(name, Value{}, opt);
}

// Inactive objects are collected too; Dispatch tests activity when each one's turn comes.
static void CollectTree(GameObject* g, std::vector<Ref<GameObject>>& out) {
    out.emplace_back(g);
    for (Transform* c : g->transform()->children()) CollectTree(c->gameObject(), out);
}

bool GameObject::BroadcastMessage(const std::string& name, const Value& arg, SendMessageOptions opt) {
    if (!alive()) return false;
    std::vector<Ref<GameObject>> all;
    CollectTree(this, all);
    bool ok = false;
    for (auto& g : all)
        if (g && g->Dispatch(name, arg, HasArg(arg))) ok = true;
    if (!ok && opt == SendMessageOptions::RequireReceiver) ReportNoReceiver(name, this);
    return ok;
}

bool GameObject::BroadcastMessage(const std::string& name, SendMessageOptions opt) {
    return BroadcastMessage(name, Value{}, opt);
}

static void CollectLive(GameObject* g, bool includeInactive, std::vector<GameObject*>& out) {
    if (!g->alive()) return;
    // Cutting the whole branch is right, since nothing below an inactive object can be active in
    // the hierarchy.
    if (!includeInactive && !g->activeInHierarchy()) return;
    out.push_back(g);
    for (Transform* c : g->transform()->children()) CollectLive(c->gameObject(), includeInactive, out);
}

std::vector<GameObject*> GameObject::AllObjects(bool includeInactive) {
    std::vector<GameObject*> out;
    Engine* e = Engine::TryCurrent();
    if (!e) return out;
    for (Scene* s : e->scenes())
        for (GameObject* root : s->roots) CollectLive(root, includeInactive, out);
    return out;
}

GameObject* GameObject::Find(std::string_view name) {
    Engine* e = Engine::TryCurrent();
    if (!e) return nullptr;
    // "Root/Child/Leaf" splits at the first slash into the root name "Root" and the path
    // "Child/Leaf", which the root's Transform resolves. Roots may share a name, so a miss under
    // one moves on to the next.
    if (name.find('/') != std::string_view::npos) {
        size_t slash = name.find('/');
        std::string_view rootName = name.substr(0, slash);
        for (Scene* s : e->scenes())
            for (GameObject* root : s->roots)
                if (root->activeInHierarchy() && root->name() == rootName)
                    if (Transform* t = root->transform()->Find(name.substr(slash + 1)))
                        if (t->gameObject()->activeInHierarchy()) return t->gameObject();
        return nullptr;
    }
    for (GameObject* g : AllObjects(false))
        if (g->name() == name) return g;
    return nullptr;
}

// A lookup by an undefined tag fails distinctly: the caller gets the reason, or the log does.
static bool TagUsable(const std::string& tag, std::string* error) {
    Engine* e = Engine::TryCurrent();
    // Without an Engine the lookup fails quietly: nothing is logged and `error` is left as it was.
    if (!e) return false;
    if (e->IsTagDefined(tag)) return true;
    std::string msg = "Tag: " + tag + " is not defined.";
    if (error) *error = msg;
    else Log::Error("GameObject :: " + msg);
    return false;
}

GameObject* GameObject::FindWithTag(const std::string& tag, std::string* error) {
    if (!TagUsable(tag, error)) return nullptr;
    for (GameObject* g : AllObjects(false))
        if (g->tag() == tag) return g;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag, std::string* error) {
    std::vector<GameObject*> out;
    if (!TagUsable(tag, error)) return out;
    for (GameObject* g : AllObjects(false))
        if (g->tag() == tag) out.push_back(g);
    return out;
}

}  // namespace vl
