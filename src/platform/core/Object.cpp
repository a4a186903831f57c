/*
 * Gives each object its id and shared control block, and routes destruction requests to the
 * current engine. References read the block's target, so clearing it makes them null while the
 * block itself lives on with its last holder. Destruction and keeping across loads do nothing
 * without a current engine.
 */
#include "platform/core/Object.h"

#include <atomic>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace vl {
namespace {
std::atomic<int> gNextId{1};
}

Object::Object() : control_(std::make_shared<ObjectControl>()), instanceId_(gNextId++) { control_->target = this; }

// Covers objects deleted without being marked first; their references would otherwise keep a
// dangling pointer.
Object::~Object() { control_->target = nullptr; }

void Object::Destroy(Object* obj, float delay) {
    // An object already marked is not queued again.
    if (!obj || !obj->alive()) return;
    Engine* e = Engine::TryCurrent();
    if (!e) return;
    if (dynamic_cast<Transform*>(obj)) {
        Log::Error("Object :: a Transform cannot be destroyed; destroy its GameObject");
        return;
    }
    if (delay > 0) e->ScheduleDestroy(obj, delay);
    else e->MarkForDestroy(obj);
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj) return;
    Engine* e = Engine::TryCurrent();
    if (!e) return;
    if (dynamic_cast<Transform*>(obj)) {
        Log::Error("Object :: a Transform cannot be destroyed; destroy its GameObject");
        return;
    }
    e->DestroyNow(obj);
}

void Object::DontDestroyOnLoad(GameObject* go) {
    Engine* e = Engine::TryCurrent();
    if (!go || !go->alive() || !e) return;
    GameObject* root = go->transform()->root()->gameObject();
    if (root->scene() == e->keptScene()) return;
    // Detach comes before the scene change and AttachTo after it, so the root is attached when its
    // whole hierarchy already belongs to the kept scene.
    root->transform()->Detach();
    Transform::SetSceneRecursive(root->transform(), e->keptScene());
    root->transform()->AttachTo(nullptr);
}

}  // namespace vl

#include "platform/scene/SceneLoader.h"

namespace vl {

GameObject* Object::Instantiate(const Template& tmpl, GameObject* parent) {
    return SceneLoader::InstantiateTemplate(tmpl, parent, nullptr);
}

GameObject* Object::Instantiate(const Template& tmpl, const Vector3& position, GameObject* parent) {
    return SceneLoader::InstantiateTemplate(tmpl, parent, &position);
}

GameObject* Object::Instantiate(GameObject* original, GameObject* parent) { return SceneLoader::Copy(original, parent); }

}  // namespace vl
