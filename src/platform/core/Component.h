#pragma once
// Base of every scene component. Hooks run in this order: Awake (inside
// AddComponent, or when the object first becomes active), OnEnable, Start
// (once, before the first Update, after whoever added the component set its
// fields, and only once the component is enabled), then Update, FixedUpdate
// and LateUpdate every frame while active and enabled; OnDisable and
// OnDestroy at the end. Messages, pointer and trigger events also reach a
// disabled component.
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Value.h"

namespace vl {

class GameObject;
class Transform;
struct ComponentType;

enum class SendMessageOptions { DontRequireReceiver, RequireReceiver };

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    // The object's name and tag.
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const;
    // The described type (null for types that were never registered).
    const ComponentType* type() const { return type_; }
    const std::string& typeName() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The engine calls a component's own per-frame hooks only; these marks tell it one was not overridden.
    virtual void Update() { untouched_ |= kNoUpdate; }
    virtual void FixedUpdate() { untouched_ |= kNoFixedUpdate; }
    virtual void LateUpdate() { untouched_ |= kNoLateUpdate; }
    // Whether the per-frame hooks have work of their own now. Hooks that only follow what
    // others change (a label's layout, an anchor) say false: they run in every frame that
    // runs, but need none themselves, so that a still screen can sleep.
    virtual bool HasFrameWork() const { return true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    // Once, when the window closes or the process is told to end, after
    // OnApplicationPause(true) and before the scene is torn down.
    virtual void OnApplicationQuit() {}

    // Routines owned by this component.
    RoutineHandle StartRoutine(Routine routine, std::string name = "");
    // Starts the routine message `name` of this component (a described handler returning Routine).
    RoutineHandle StartRoutine(const std::string& name, const Value& arg = {});
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutine(const std::string& name);
    void StopAllRoutines();
    // Calls the message `method` of this component after `delay` seconds of game time.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method) const;

    // Calls a message of this component only; false when it has no such handler.
    bool CallMessage(const std::string& method, const Value& arg = {}, bool hasArg = false);

    // Shorthands through the object.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    bool SendMessage(const std::string& name, const Value& arg = {},
                     SendMessageOptions opt = SendMessageOptions::DontRequireReceiver) const;
    bool SendMessage(const std::string& name, SendMessageOptions opt) const;

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneLoader;
    friend class SceneBuilder;
    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    bool destroyCalled_ = false;
    static constexpr unsigned char kNoUpdate = 1, kNoFixedUpdate = 2, kNoLateUpdate = 4;
    static constexpr unsigned char kNoFrameHooks = kNoUpdate | kNoFixedUpdate | kNoLateUpdate;
    unsigned char untouched_ = 0;
};

}  // namespace vl

#include "platform/core/GameObject.h"

namespace vl {
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return gameObject_->GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
}  // namespace vl
