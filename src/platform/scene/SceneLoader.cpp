/*
 * Turns JSON scene and template files into trees of game objects, and copies trees that already
 * exist. SceneBuilder does the recursive work over one BuildContext, which gathers errors, put-off
 * work and the objects made. The order is fixed: build the whole tree, run the put-off work, then
 * check the errors. Any error discards the whole tree; otherwise Activate makes the objects live.
 * Copy takes a similar path in two passes, first objects, then field values. The scene loading
 * calls at the end only pass requests on to the Engine.
 */
#include "platform/scene/SceneLoader.h"

#include <fstream>
#include <map>
#include <sstream>

#include "platform/app/Engine.h"
#include "platform/core/Component.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"

using nlohmann::json;

namespace vl {

const std::initializer_list<const char*>& Template::Extensions() {
    static const std::initializer_list<const char*> exts = {"json"};
    return exts;
}

// A file that cannot be opened gives null without a log line, while broken JSON is logged. The
// last argument of parse turns exceptions off, so a syntax error comes back as a discarded value.
// Only the outermost value is checked here; the contents are checked when the template is built.
std::shared_ptr<Template> Template::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("Template :: " + path + " is not a JSON object");
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    t->root_ = std::move(doc);
    t->file_ = path;
    return t;
}

// The root is taken unchecked; if it is not an object, Build reports that later. The name also
// stands in for the file in error messages, and it is copied there before being moved away.
std::shared_ptr<Template> Template::FromJson(json root, std::string name) {
    auto t = std::make_shared<Template>();
    t->root_ = std::move(root);
    t->file_ = name;
    t->SetName(std::move(name));
    return t;
}

namespace {

// The state of one build, shared by all the recursive calls. Start each build with a fresh one,
// since the counters and lists carry over between calls on the same context.
struct BuildContext {
    // Collected instead of stopping at the first. A single entry makes BuildScene and
    // InstantiateTemplate throw the result away.
    std::vector<std::string> errors;
    // Work that reading a field puts off until the whole tree exists; Resolve runs it.
    std::vector<std::function<void()>> deferred;
    // A parent comes before its children because NewObject runs before BuildChildren. Discard
    // relies on this when it walks the list backwards.
    std::vector<GameObject*> built;  // every object, tree order
    // The parentless objects of the file being built, placed templates included. A template made
    // through InstantiateTemplate does not enter its root here.
    std::vector<GameObject*> fileRoots;
    // Rises by one for a level of children and also for a placed template. At 0 the object being
    // built is a root of the file.
    int depth = 0;
    // Counts levels of children alone and is held to kMaxNesting.
    int objectDepth = 0;
    std::vector<std::string> templates;  // the placements being built, outermost first
    bool searchLoadedScenes = true;
};

// Deeper than this, objects or values in a scene file are refused: nothing a
// person writes nests so deep, and the recursive build and copy would run
// out of stack long before the data ran out.
constexpr int kMaxNesting = 256;

// Walks without recursion, so a value nested a million deep is measured safely.
bool NestingWithin(const json& root, int limit) {
    // The root counts as level 1 and plain values do not count. With limit 1, [1, 2] passes, but
    // [[1]] fails: its inner list is at level 2. The stack lives on the heap, so depth costs
    // memory and not call stack.
    std::vector<std::pair<const json*, int>> stack{{&root, 1}};
    while (!stack.empty()) {
        auto [j, d] = stack.back();
        stack.pop_back();
        if (!j->is_structured()) continue;
        if (d > limit) return false;
        for (const json& child : *j)
            if (child.is_structured()) stack.emplace_back(&child, d + 1);
    }
    return true;
}

const std::string& TooDeep() {
    static const std::string text = "nested deeper than " + std::to_string(kMaxNesting) + " levels";
    return text;
}

std::string JoinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

}  // namespace

// Builds objects from JSON over a context owned by the caller. Most mistakes are noted through
// Fail and the build goes on, so one attempt can list many of them; the caller must look at the
// errors before using the objects.
class SceneBuilder {
public:
    explicit SceneBuilder(BuildContext& c) : ctx(c) {}
    BuildContext& ctx;

    // Only records the message. Code that cannot go on has to return or continue by itself after
    // calling this.
    void Fail(const std::string& file, const std::string& path, const std::string& what) {
        ctx.errors.push_back(file + ": object '" + path + "': " + what);
    }

    // Keys that are absent leave the transform as it is. That lets a placement or an override
    // change the position alone and keep the template's rotation and scale.
    void ReadTransform(const json& t, GameObject* go, const std::string& file, const std::string& path) {
        if (!t.is_object()) { Fail(file, path, "\"transform\" must be an object"); return; }
        FieldContext fc{file, path};
        fc.errors = &ctx.errors;
        Transform* tr = go->transform();
        for (auto it = t.begin(); it != t.end(); ++it) {
            const std::string& k = it.key();
            if (k == "position") {
                Vector3 p;
                if (FieldCodec<Vector3>::Read(*it, p, fc)) tr->SetLocalPosition(p);
            } else if (k == "rotation") {
                Vector3 e;
                // A bare number is a turn about z: 90 is read as (0, 0, 90).
                if (it->is_number()) e = {0, 0, it->get<float>()};
                else if (!FieldCodec<Vector3>::Read(*it, e, fc)) continue;
                tr->SetLocalEulerAngles(e);
            } else if (k == "scale") {
                Vector3 s{1, 1, 1};
                // A bare number scales all axes alike: 2 is read as (2, 2, 2).
                if (it->is_number()) { float v = it->get<float>(); s = {v, v, v}; }
                else if (!FieldCodec<Vector3>::Read(*it, s, fc)) continue;
                tr->SetLocalScale(s);
            } else {
                Fail(file, path, "unknown transform field '" + k + "'");
            }
        }
    }

    // Sets the listed fields and leaves the others at the values the component already has, so
    // this serves new components and overrides alike. A bad field is reported and the rest are
    // still read.
    void ReadFields(Component* c, const json& fields, const std::string& file, const std::string& path,
                    GameObject* instanceRoot) {
        if (!fields.is_object()) { Fail(file, path, "\"fields\" must be an object"); return; }
        const ComponentType* type = c->type();
        // The component type is added to the path, so an error reads like "Menu/Play (Button)".
        // The pointers below let the field readers report into this build and put work off until
        // Resolve.
        FieldContext fc{file, path + " (" + type->name + ")", instanceRoot};
        fc.errors = &ctx.errors;
        fc.deferred = &ctx.deferred;
        fc.fileRoots = &ctx.fileRoots;
        fc.searchLoadedScenes = ctx.searchLoadedScenes;
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const FieldInfo* f = type->FindField(it.key());
            if (!f) { Fail(file, path, "unknown field '" + it.key() + "' of " + type->name); continue; }
            // Measured before the read, so a value that is too deep never reaches the field's
            // reader.
            if (!NestingWithin(*it, kMaxNesting)) { Fail(file, path, "field " + it.key() + ": value " + TooDeep()); continue; }
            if (!f->read(c, *it, fc)) continue;
            // For a field that names a message, a name no registered component answers to is an
            // error when the file loads and not a call that quietly does nothing later. An empty
            // text is let through.
            if (f->messageName && it->is_string() && !it->get<std::string>().empty() &&
                !ComponentRegistry::AnyAnswers(it->get<std::string>()))
                Fail(file, path, "unknown message '" + it->get<std::string>() + "' in field " + it.key());
        }
    }

    // Used for an object's own node, for a placement over its template and for overrides. Absent
    // keys change nothing, so whichever call comes last wins for the keys it has.
    void ApplyCommon(const json& node, GameObject* go, const std::string& file, const std::string& path) {
        if (node.contains("tag")) {
            if (!node["tag"].is_string()) Fail(file, path, "\"tag\" must be a text");
            else {
                // The tag must already be known to the Engine; an undefined one is reported and
                // the object keeps its old tag.
                std::string tag = node["tag"].get<std::string>();
                if (!Engine::Current().IsTagDefined(tag)) Fail(file, path, "tag '" + tag + "' is not defined");
                else go->tag_ = tag;
            }
        }
        if (node.contains("layer")) {
            if (node["layer"].is_number_integer()) go->layer_ = node["layer"].get<int>();
            else Fail(file, path, "\"layer\" must be a number");
        }
        if (node.contains("active")) {
            // Sets the flag and no more. The hierarchy is brought up to date in Activate, once the
            // whole tree is built.
            if (node["active"].is_boolean()) go->activeSelf_ = node["active"].get<bool>();
            else Fail(file, path, "\"active\" must be true or false");
        }
        if (node.contains("transform")) ReadTransform(node["transform"], go, file, path);
    }

    // The Engine takes ownership and the returned pointer is only borrowed. The object goes into
    // the built list at once, so Discard can free it if anything later in the file fails.
    GameObject* NewObject(std::string name, Transform* parent, Scene* scene) {
        Engine& e = Engine::Current();
        GameObject* go = e.Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
        go->scene_ = scene;
        go->transform_->AttachTo(parent);
        if (!parent) go->scene_ = scene;
        // Depth is above 0 inside a placed template, so its root is not entered here; BuildPlaced
        // adds it when the placement is done.
        if (!parent && ctx.depth == 0) ctx.fileRoots.push_back(go);
        ctx.built.push_back(go);
        return go;
    }

    // A key outside this list fails the build, so a misspelt "childern" is reported instead of
    // being ignored. A "comment" is accepted and passed over.
    static const std::vector<std::string>& Known() {
        static const std::vector<std::string> k = {"name", "tag", "layer", "active", "transform", "components",
                                                   "children", "template", "overrides", "static", "comment"};
        return k;
    }

    // Makes one object and, through BuildChildren, everything below it. The object comes first,
    // then its common values, its components and its children, so a component is attached before
    // the objects below it exist; whatever depends on those waits for Resolve. Returns null, with
    // an error recorded, for a node that is not an object or a template that cannot be placed.
    GameObject* Build(const json& node, Transform* parent, Scene* scene, const std::string& file,
                      const std::string& parentPath, GameObject* instanceRoot, bool templateRoot = false) {
        if (!node.is_object()) { Fail(file, parentPath, "an object must be a JSON object"); return nullptr; }
        for (auto it = node.begin(); it != node.end(); ++it)
            if (std::find(Known().begin(), Known().end(), it.key()) == Known().end())
                Fail(file, parentPath, "unknown object field '" + it.key() + "'");
        if (node.contains("template")) return BuildPlaced(node, parent, scene, file, parentPath, instanceRoot);

        // A missing name, or one that is not a text, becomes "GameObject" without an error.
        std::string name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "GameObject";
        std::string path = JoinPath(parentPath, name);
        GameObject* go = NewObject(name, parent, scene);
        // From here down, fields are read with this object as their instance root, whatever root
        // the placing file had.
        if (templateRoot) instanceRoot = go;
        ApplyCommon(node, go, file, path);
        AttachComponents(node, go, file, path, instanceRoot);
        if (node.contains("children")) BuildChildren(node["children"], go, scene, file, path, instanceRoot);
        return go;
    }

    // The node's own components; on a placed template they come in addition to the template's.
    void AttachComponents(const json& node, GameObject* go, const std::string& file, const std::string& path,
                          GameObject* instanceRoot) {
        if (!node.contains("components")) return;
        const json& comps = node["components"];
        if (!comps.is_array()) Fail(file, path, "\"components\" must be a list");
        else
            for (const json& cj : comps) {
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                    Fail(file, path, "a component needs a \"type\"");
                    continue;
                }
                std::string typeName = cj["type"].get<std::string>();
                const ComponentType* type = ComponentRegistry::Find(typeName);
                // A type can be registered without a way to create it; such a type is reported
                // like an unknown one.
                if (!type || !type->create) { Fail(file, path, "unknown component type '" + typeName + "'"); continue; }
                for (auto it = cj.begin(); it != cj.end(); ++it)
                    if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields")
                        Fail(file, path, "unknown component entry '" + it.key() + "'");
                Component* c = go->Attach(type->create(), type, false);
                if (cj.contains("enabled")) c->enabled_ = cj["enabled"].is_boolean() ? cj["enabled"].get<bool>() : true;
                if (cj.contains("fields")) ReadFields(c, cj["fields"], file, path, instanceRoot);
            }
    }

    void BuildChildren(const json& children, GameObject* go, Scene* scene, const std::string& file,
                       const std::string& path, GameObject* instanceRoot) {
        if (!children.is_array()) { Fail(file, path, "\"children\" must be a list"); return; }
        // Checked before going down, so the recursion stops at the limit. The object itself stays,
        // but the error recorded here makes the caller discard the tree.
        if (ctx.objectDepth >= kMaxNesting) { Fail(file, path, "objects " + TooDeep()); return; }
        ++ctx.depth;
        ++ctx.objectDepth;
        for (const json& ch : children) Build(ch, go->transform(), scene, file, path, instanceRoot);
        --ctx.objectDepth;
        --ctx.depth;
    }

    // A template placed in a scene or in another template.
    GameObject* BuildPlaced(const json& node, Transform* parent, Scene* scene, const std::string& file,
                            const std::string& parentPath, GameObject* instanceRoot) {
        // A "template" that is not a text becomes an empty key. Load refuses that, so it ends in
        // the same error as an unknown template.
        std::string key = node["template"].is_string() ? node["template"].get<std::string>() : "";
        auto t = Resources::Load<Template>(key);
        if (!t) { Fail(file, parentPath, "unknown template '" + key + "'"); return nullptr; }
        // The list holds only the placements now open. The same template may stand side by side
        // many times, but A inside B inside A is refused, where the build would otherwise never
        // end.
        if (std::find(ctx.templates.begin(), ctx.templates.end(), key) != ctx.templates.end()) {
            Fail(file, parentPath, "template '" + key + "' is placed inside itself");
            return nullptr;
        }
        if (ctx.depth > 32) { Fail(file, parentPath, "templates nested too deep at '" + key + "'"); return nullptr; }
        // The raised depth keeps NewObject from entering the template's root among the file's
        // roots.
        ++ctx.depth;
        ctx.templates.push_back(key);
        // The template's own file is passed down, so mistakes inside it are reported under that
        // file and not under the one placing it.
        GameObject* go = Build(t->root(), parent, scene, t->file(), parentPath, nullptr, true);
        // Taken off before the placement's own children are built, so a child added here may place
        // the same template again.
        ctx.templates.pop_back();
        --ctx.depth;
        if (!go) return nullptr;
        if (node.contains("name") && node["name"].is_string()) go->SetName(node["name"].get<std::string>());
        // Built one level down, but a root of the file all the same: other objects of the file refer to it.
        if (!parent && ctx.depth == 0) ctx.fileRoots.push_back(go);
        // Uses the name after any renaming, so later errors point to the object as this file calls
        // it.
        std::string path = JoinPath(parentPath, go->name());
        // The layers go from general to specific: template, then this node, then the overrides. If
        // the template has position (0, 0, 0) and the node (5, 0, 0), the object ends at 5 on x.
        ApplyCommon(node, go, file, path);
        if (node.contains("overrides")) {
            const json& ov = node["overrides"];
            if (!ov.is_array()) Fail(file, path, "\"overrides\" must be a list");
            else
                for (const json& o : ov) ApplyOverride(o, go, file, path);
        }
        // Comes after the overrides, so an override reaches the template's own components and
        // children but not those this node adds.
        AttachComponents(node, go, file, path, instanceRoot);
        if (node.contains("children")) BuildChildren(node["children"], go, scene, file, path, instanceRoot);
        return go;
    }

    // Changes one object of a placed template: the root when "path" is empty, otherwise the child
    // found by that path. An entry names at most one component, so changing two components of an
    // object takes two entries.
    void ApplyOverride(const json& o, GameObject* root, const std::string& file, const std::string& path) {
        if (!o.is_object()) { Fail(file, path, "an override must be an object"); return; }
        std::string sub = o.contains("path") && o["path"].is_string() ? o["path"].get<std::string>() : "";
        GameObject* target = root;
        if (!sub.empty()) {
            Transform* t = root->transform()->Find(sub);
            if (!t) { Fail(file, path, "override of a missing child '" + sub + "'"); return; }
            target = t->gameObject();
        }
        std::string tpath = sub.empty() ? path : path + "/" + sub;
        ApplyCommon(o, target, file, tpath);
        if (!o.contains("component")) return;
        std::string typeName = o["component"].is_string() ? o["component"].get<std::string>() : "";
        Component* c = target->GetComponent(typeName);
        if (!c) { Fail(file, tpath, "override of a missing component '" + typeName + "'"); return; }
        if (o.contains("enabled") && o["enabled"].is_boolean()) c->enabled_ = o["enabled"].get<bool>();
        // The template's root is the instance root here, as it was when the template's own fields
        // were read.
        if (o.contains("fields")) ReadFields(c, o["fields"], file, tpath, root);
    }

    // Call once the whole tree is built. The put-off work can add errors too, so the error list is
    // final only after this.
    void Resolve() {
        for (auto& d : ctx.deferred) d();
        ctx.deferred.clear();
    }

    // Undoes a failed build. Everything is detached first, children before parents, and freed in a
    // second pass, so no object is freed while still linked to another of the tree. Meant for
    // objects that have not been through Activate.
    void Discard() {
        Engine& e = Engine::Current();
        for (auto it = ctx.built.rbegin(); it != ctx.built.rend(); ++it) (*it)->transform()->Detach();
        for (GameObject* g : ctx.built) e.FreeDetached(g);
        ctx.built.clear();
    }

    static GameObject* CopyNode(GameObject* src, Transform* parent, Scene* scene, RemapContext& rc,
                                std::vector<std::pair<Component*, const Component*>>& pairs,
                                std::vector<GameObject*>& built);

    // Each distinct error once, in the order first seen, with how often it came.
    void ReportErrors() {
        std::map<std::string, size_t> counts;
        // Errors A, B, A are logged as "A (2 times)" and then "B": erasing the count after the
        // first print makes the second A find nothing.
        for (const auto& err : ctx.errors) ++counts[err];
        for (const auto& err : ctx.errors) {
            auto it = counts.find(err);
            if (it == counts.end()) continue;
            Log::Error("SceneLoader :: " + err + (it->second > 1 ? " (" + std::to_string(it->second) + " times)" : ""));
            counts.erase(it);
        }
    }
};

// Either the whole scene is built or none of it. On success the objects are handed out in built
// but are not live yet; they still have to go through Activate. On failure built is left alone,
// though scene.settings may already have been replaced.
bool SceneLoader::BuildScene(const json& doc, const std::string& file, Scene& scene, std::vector<GameObject*>& built,
                             bool replacing) {
    BuildContext ctx;
    // When the new scene replaces the loaded ones, fields are read with the search through loaded
    // scenes switched off.
    ctx.searchLoadedScenes = !replacing;
    SceneBuilder b(ctx);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        Log::Error("SceneLoader :: " + file + ": a scene needs a list \"objects\"");
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects" && it.key() != "settings" && it.key() != "comment")
            ctx.errors.push_back(file + ": unknown scene field '" + it.key() + "'");
    if (doc.contains("settings")) {
        if (NestingWithin(doc["settings"], kMaxNesting)) scene.settings = doc["settings"];
        else ctx.errors.push_back(file + ": \"settings\" " + TooDeep());
    }
    for (const json& node : doc["objects"]) b.Build(node, nullptr, &scene, file, "", nullptr);
    b.Resolve();
    if (!ctx.errors.empty()) {
        b.ReportErrors();
        b.Discard();
        // These pointers led to the objects Discard has just freed.
        scene.roots.clear();
        return false;
    }
    built = ctx.built;
    return true;
}

// Works in two passes. All objects are marked live and their components tracked before the first
// root is activated, so an Awake that runs in the second pass finds the whole tree in place.
void SceneLoader::Activate(const std::vector<GameObject*>& roots, const std::vector<GameObject*>& built) {
    Engine& e = Engine::Current();
    for (GameObject* g : built) {
        g->live_ = true;
        for (Component* c : g->components()) e.TrackComponent(c);
    }
    // A copy: an Awake that makes objects (a manager making its first level) adds roots to the scene.
    const std::vector<GameObject*> snapshot = roots;
    // Activating one root can destroy another, so a root is checked when its turn comes.
    for (GameObject* r : snapshot)
        if (r->alive()) r->UpdateHierarchyActive(true);
}

// Without a parent the object goes to the active scene, or to the kept scene if none is active.
// Returns null after logging when the template has any error, and nothing of it remains.
GameObject* SceneLoader::InstantiateTemplate(const Template& t, GameObject* parent, const Vector3* position) {
    Engine& e = Engine::Current();
    BuildContext ctx;
    ctx.depth = 1;  // the root is an instance root
    SceneBuilder b(ctx);
    Scene* scene = parent ? parent->scene() : e.activeScene();
    if (!scene) scene = e.keptScene();
    GameObject* root = b.Build(t.root(), parent ? parent->transform() : nullptr, scene, t.file(), "", nullptr, true);
    b.Resolve();
    if (!root || !ctx.errors.empty()) {
        b.ReportErrors();
        b.Discard();
        return nullptr;
    }
    // Renamed after Resolve, so the put-off work still sees the name from the template.
    root->SetName(root->name() + "(Clone)");
    // Replaces the position from the template, and does so before Activate, so an Awake already
    // sees the final place.
    if (position) root->transform()->SetPosition(*position);
    Activate({root}, ctx.built);
    return root;
}

// First pass of a copy: makes the objects and empty components of a tree. It fills rc.map from old
// to new and lists the component pairs, but copies no described fields, since a field may refer to
// an object not copied yet. Children that are no longer alive are left out.
GameObject* SceneBuilder::CopyNode(GameObject* src, Transform* parent, Scene* scene, RemapContext& rc,
                            std::vector<std::pair<Component*, const Component*>>& pairs,
                            std::vector<GameObject*>& built) {
    Engine& e = Engine::Current();
    GameObject* go = e.Adopt(std::unique_ptr<GameObject>(new GameObject(src->name())));
    go->scene_ = scene;
    go->transform_->AttachTo(parent);
    go->tag_ = src->tag();
    go->layer_ = src->layer();
    go->activeSelf_ = src->activeSelf();
    Transform* st = src->transform();
    go->transform()->SetLocalPosition(st->localPosition());
    go->transform()->SetLocalRotation(st->localRotation());
    go->transform()->SetLocalScale(st->localScale());
    built.push_back(go);
    rc.map[src->control().get()] = go;
    rc.map[st->control().get()] = go->transform();
    for (Component* c : src->components()) {
        // The new object already has a transform, and its values were copied above.
        if (c == st) continue;
        const ComponentType* type = c->type();
        if (!type || !type->create) {
            Log::Warning("SceneLoader :: copy of " + src->name() + " leaves out an undescribed component");
            continue;
        }
        Component* nc = go->Attach(type->create(), type, false);
        nc->enabled_ = c->enabled();
        rc.map[c->control().get()] = nc;
        pairs.emplace_back(nc, c);
    }
    for (Transform* ch : std::vector<Transform*>(st->children()))
        if (ch->gameObject()->alive()) CopyNode(ch->gameObject(), go->transform(), scene, rc, pairs, built);
    return go;
}

// Second half of the work begun by CopyNode: places the copy, copies the fields, renames the root
// and activates the tree. Under a parent the copy keeps the original's local values; without one
// it keeps the original's place in the world. Returns null for a null or dead original.
GameObject* SceneLoader::Copy(GameObject* original, GameObject* parent) {
    if (!original || !original->alive()) return nullptr;
    Engine& e = Engine::Current();
    RemapContext rc;
    std::vector<std::pair<Component*, const Component*>> pairs;
    std::vector<GameObject*> built;
    Scene* scene = parent ? parent->scene() : (e.activeScene() ? e.activeScene() : e.keptScene());
    Vector3 wp = original->transform()->position();
    Quaternion wr = original->transform()->rotation();
    GameObject* root = SceneBuilder::CopyNode(original, parent ? parent->transform() : nullptr, scene, rc, pairs, built);
    if (!parent) {
        root->transform()->SetPosition(wp);
        root->transform()->SetRotation(wr);
        // CopyNode gave the root the local scale, which no longer fits without the old parent. A
        // local scale of 2 under a parent of scale 3 becomes 6 here.
        root->transform()->SetLocalScale(original->transform()->lossyScale());
    }
    // Runs when the map is complete, so a reference inside the tree can be turned to its copy even
    // if that was made last.
    for (auto& [dst, src] : pairs)
        for (const auto& f : src->type()->fields) f.copy(dst, src, rc);
    root->SetName(original->name() + "(Clone)");
    Activate({root}, built);
    return root;
}

// Hands the request to the Engine together with the operation, which the caller keeps to follow
// the load.
std::shared_ptr<AsyncOperation> SceneLoader::LoadSceneAsync(const std::string& name, bool additive) {
    auto op = std::make_shared<AsyncOperation>();
    Engine::Current().RequestLoad(name, additive, op);
    return op;
}

void SceneLoader::LoadScene(const std::string& name) { Engine::Current().RequestLoad(name, false); }
void SceneLoader::LoadSceneAdditive(const std::string& name) { Engine::Current().RequestLoad(name, true); }

// Uses TryCurrent, so asking without an Engine gives an empty name; the two checks below answer
// false in that case.
std::string SceneLoader::ActiveSceneName() {
    Engine* e = Engine::TryCurrent();
    return e && e->activeScene() ? e->activeScene()->name : "";
}

bool SceneLoader::SceneExists(const std::string& name) {
    Engine* e = Engine::TryCurrent();
    return e && e->SceneExists(name);
}

bool SceneLoader::SceneInBuild(const std::string& name) {
    Engine* e = Engine::TryCurrent();
    return e && e->SceneInBuild(name);
}

}  // namespace vl
