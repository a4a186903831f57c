/*
 * Turns JSON scene values into field values and reference paths into objects. Each reader checks
 * the JSON shape, reports a mismatch through the FieldContext and returns false. References are
 * resolved later than plain values, once the file's objects exist, because a path may name an
 * object built after the one that refers to it.
 */
#include "platform/core/FieldCodec.h"

#include "platform/app/Engine.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace vl {

// With an error list the line is only collected; without one it is logged at once.
void FieldContext::Error(const std::string& what) const {
    std::string line = file + ": object '" + objectPath + "': " + what;
    if (errors) errors->push_back(line);
    else Log::Error("SceneLoader :: " + line);
}

static GameObject* FindUnder(GameObject* root, std::string_view rest) {
    if (rest.empty()) return root;
    Transform* t = root->transform()->Find(rest);
    return t ? t->gameObject() : nullptr;
}

// "A/B/C" splits into root name "A" and rest "B/C"; a plain "A" has an empty rest and means the
// root itself. The file's own roots win over loaded scenes.
GameObject* FieldContext::Resolve(const std::string& path) const {
    // Relative paths never fall back to the scenes: without an instance root they give null.
    if (path == ".") return instanceRoot;
    if (path.rfind("./", 0) == 0) return instanceRoot ? FindUnder(instanceRoot, std::string_view(path).substr(2)) : nullptr;
    std::string_view p(path);
    size_t slash = p.find('/');
    std::string_view rootName = p.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : p.substr(slash + 1);
    auto search = [&](const std::vector<GameObject*>& roots) -> GameObject* {
        // Several roots may share a name, so the search goes on when the rest of the path is not
        // found under one of them.
        for (GameObject* r : roots)
            if (r->alive() && r->name() == rootName)
                if (GameObject* g = FindUnder(r, rest)) return g;
        return nullptr;
    };
    if (fileRoots)
        if (GameObject* g = search(*fileRoots)) return g;
    // In a replacing load only kept scenes are searched, so that no reference lands on an object
    // about to be destroyed.
    if (Engine* e = Engine::TryCurrent())
        for (Scene* s : e->scenes())
            if (searchLoadedScenes || s->kept)
                if (GameObject* g = search(s->roots)) return g;
    return nullptr;
}

Component* FindComponentForRef(GameObject* go, const std::string& typeName) { return go->GetComponent(typeName); }

// A missing asset is only a warning: it goes to the log even when errors are being collected.
void WarnMissingAsset(const std::string& key, FieldContext& ctx) {
    Log::Warning("SceneLoader :: " + ctx.file + ": object '" + ctx.objectPath + "': no asset '" + key + "'");
}

// Booleans count as 1 or 0. The numeric codec casts the result, so 2.7 read into an int field
// becomes 2.
bool ReadNumber(const nlohmann::json& j, double& out, FieldContext& ctx) {
    if (j.is_number()) { out = j.get<double>(); return true; }
    if (j.is_boolean()) { out = j.get<bool>() ? 1 : 0; return true; }
    ctx.Error("expected a number");
    return false;
}

bool FieldCodec<bool>::Read(const nlohmann::json& j, bool& out, FieldContext& ctx) {
    if (j.is_boolean()) { out = j.get<bool>(); return true; }
    // Only whole numbers pass: 1 is true, while 1.0 is stored as a float and is refused.
    if (j.is_number_integer()) { out = j.get<int>() != 0; return true; }
    ctx.Error("expected true or false");
    return false;
}

bool FieldCodec<std::string>::Read(const nlohmann::json& j, std::string& out, FieldContext& ctx) {
    if (j.is_string()) { out = j.get<std::string>(); return true; }
    if (j.is_null()) { out.clear(); return true; }
    ctx.Error("expected a text");
    return false;
}

// The out array must have room for maxN floats. Slots past the end of a shorter list keep what the
// caller put there, which is how defaults work. A failure midway may leave out partly written, so
// callers pass a local array and assign the field only on success.
static bool ReadFloats(const nlohmann::json& j, float* out, size_t minN, size_t maxN, FieldContext& ctx) {
    if (j.is_number() && minN <= 1) { out[0] = j.get<float>(); return true; }
    if (!j.is_array() || j.size() < minN || j.size() > maxN) {
        ctx.Error("expected a list of " + std::to_string(minN) + (minN == maxN ? "" : " to " + std::to_string(maxN)) + " numbers");
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) { ctx.Error("expected numbers"); return false; }
        out[i] = j[i].get<float>();
    }
    return true;
}

bool FieldCodec<Vector2>::Read(const nlohmann::json& j, Vector2& out, FieldContext& ctx) {
    float v[2] = {0, 0};
    if (!ReadFloats(j, v, 2, 2, ctx)) return false;
    out = {v[0], v[1]};
    return true;
}

bool FieldCodec<Vector3>::Read(const nlohmann::json& j, Vector3& out, FieldContext& ctx) {
    float v[3] = {0, 0, 0};
    // Two numbers are enough: [3, 4] gives z = 0.
    if (!ReadFloats(j, v, 2, 3, ctx)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

// Scene data gives three Euler angles, so a list of four quaternion components is refused.
bool FieldCodec<Quaternion>::Read(const nlohmann::json& j, Quaternion& out, FieldContext& ctx) {
    float v[3] = {0, 0, 0};
    if (!ReadFloats(j, v, 3, 3, ctx)) return false;
    out = Quaternion::Euler(v[0], v[1], v[2]);
    return true;
}

bool FieldCodec<Rect>::Read(const nlohmann::json& j, Rect& out, FieldContext& ctx) {
    float v[4] = {0, 0, 0, 0};
    if (!ReadFloats(j, v, 4, 4, ctx)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, FieldContext& ctx) {
    if (j.is_string()) {
        if (Color::FromHex(j.get<std::string>(), out)) return true;
        ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return false;
    }
    // Alpha is prefilled with 1, so [1, 0, 0] reads as opaque red.
    float v[4] = {1, 1, 1, 1};
    if (!ReadFloats(j, v, 3, 4, ctx)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace vl
