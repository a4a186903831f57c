#pragma once
// Base of game objects and components: a name, an instance id and the
// control block that every Ref<T> to it shares. Destroying an object clears
// the control block at once, so every reference reads null in the same
// frame, while the memory itself is released at the end-of-frame sweep.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace vl {

class Object;
class GameObject;
class Template;

struct ObjectControl {
    Object* target = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int instanceId() const { return instanceId_; }
    // Live: not destroyed (not even marked for destruction).
    bool alive() const { return control_->target != nullptr; }
    const std::shared_ptr<ObjectControl>& control() const { return control_; }

    // Marks the object (a GameObject with its children, or one component) for
    // destruction, now or after `delay` seconds of game time.
    static void Destroy(Object* obj, float delay = 0.f);
    // Destroys now: hooks run and the object leaves its parent before the call returns.
    static void DestroyImmediate(Object* obj);
    // Moves a root object (or the root of `obj`) to the set kept across scene loads.
    static void DontDestroyOnLoad(GameObject* obj);

    // A copy of a template, in the active scene, or under `parent`.
    static GameObject* Instantiate(const Template& tmpl, GameObject* parent = nullptr);
    static GameObject* Instantiate(const Template& tmpl, const Vector3& position, GameObject* parent = nullptr);
    // A copy of a live object with its components' described fields and its children.
    static GameObject* Instantiate(GameObject* original, GameObject* parent = nullptr);

protected:
    void MarkDestroyed() { control_->target = nullptr; }
    friend class Engine;

private:
    std::shared_ptr<ObjectControl> control_;
    int instanceId_;
};

}  // namespace vl
