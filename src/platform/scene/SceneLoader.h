#pragma once
// Builds objects from scene files and templates, and is the game's way to
// ask for scene loads.
//
// A scene file lists root objects; a template holds one object. An object
// node: {"name", "tag", "layer", "active", "transform": {"position": [x, y, z],
// "rotation": [x, y, z] (degrees) or z, "scale": [x, y, z] or s},
// "components": [{"type": "TypeName", "enabled": true, "fields": {...}}],
// "children": [...]}. A node {"template": "Prefabs/Name", ...} places a
// template, with its own name, tag, layer, active, transform, extra
// children, and "overrides": [{"path": "Child/Sub", "component": "Type",
// "enabled": false, "fields": {...}}]. Unknown types, fields and message
// names are errors naming the file and the object path, and nothing is built.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace vl {

class GameObject;
class Scene;
class Template;

// A scene load in progress: done once the scene is loaded (or failed).
struct AsyncOperation {
    bool isDone = false;
    bool succeeded = false;
    float progress = 0.f;
};

class SceneLoader {
public:
    // Loads at the end of this frame; the operation reads done from then on,
    // so a routine can wait for it frame by frame.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, bool additive);
    // Replaces the loaded scenes at the end of this frame (kept objects survive).
    static void LoadScene(const std::string& name);
    // Adds a scene at the end of this frame.
    static void LoadSceneAdditive(const std::string& name);
    static std::string ActiveSceneName();
    static bool SceneExists(const std::string& name);
    static bool SceneInBuild(const std::string& name);

    // Builds a scene document into `scene` (its objects stay not yet live);
    // on failure logs every error and builds nothing.
    static bool BuildScene(const nlohmann::json& doc, const std::string& file, Scene& scene,
                           std::vector<GameObject*>& built, bool replacing);
    // Makes built objects live and active: components tracked, Awake and OnEnable.
    static void Activate(const std::vector<GameObject*>& roots, const std::vector<GameObject*>& built);

    static GameObject* InstantiateTemplate(const Template& t, GameObject* parent, const Vector3* position);
    static GameObject* Copy(GameObject* original, GameObject* parent);
};

}  // namespace vl
