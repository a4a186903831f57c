#pragma once
// How scene data sets a field of each type, how a live copy copies it, and
// how a message Value converts to a handler's parameter. Game types add
// their own specialisations of FieldCodec and ValueTo.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Value.h"
#include "platform/scene/Asset.h"

namespace vl {

class GameObject;
class Component;

// What the scene loader gives a field while it reads one object.
struct FieldContext {
    std::string file;
    std::string objectPath;
    // The root of the template instance being read, for "./" references (null in a scene file).
    GameObject* instanceRoot = nullptr;
    // Roots of the file being built, searched before the loaded scenes.
    const std::vector<GameObject*>* fileRoots = nullptr;
    // False while a replacing scene load builds: the old scene is about to go.
    bool searchLoadedScenes = true;
    std::vector<std::string>* errors = nullptr;
    // Object references are resolved once the whole file is built.
    std::vector<std::function<void()>>* deferred = nullptr;

    void Error(const std::string& what) const;
    // An object by reference path: "A/B" from the roots of the loaded scenes
    // (and the file being loaded), "./B" or "." from the instance root.
    GameObject* Resolve(const std::string& path) const;
};

// Maps objects of an original hierarchy to their copies.
struct RemapContext {
    std::unordered_map<const ObjectControl*, Object*> map;
    Object* Find(const ObjectControl* c) const {
        auto it = map.find(c);
        return it == map.end() ? nullptr : it->second;
    }
};

template <class T, class Enable = void>
struct FieldCodec;  // no codec: the type cannot be set from scene data

template <class T>
struct FieldCodecCopy {
    static void Copy(const T& src, T& dst, const RemapContext&) { dst = src; }
};

template <> struct FieldCodec<bool> : FieldCodecCopy<bool> {
    static bool Read(const nlohmann::json& j, bool& out, FieldContext& ctx);
};
template <> struct FieldCodec<std::string> : FieldCodecCopy<std::string> {
    static bool Read(const nlohmann::json& j, std::string& out, FieldContext& ctx);
};
template <> struct FieldCodec<Vector2> : FieldCodecCopy<Vector2> {
    static bool Read(const nlohmann::json& j, Vector2& out, FieldContext& ctx);
};
template <> struct FieldCodec<Vector3> : FieldCodecCopy<Vector3> {
    static bool Read(const nlohmann::json& j, Vector3& out, FieldContext& ctx);
};
template <> struct FieldCodec<Color> : FieldCodecCopy<Color> {
    static bool Read(const nlohmann::json& j, Color& out, FieldContext& ctx);
};
template <> struct FieldCodec<Rect> : FieldCodecCopy<Rect> {
    static bool Read(const nlohmann::json& j, Rect& out, FieldContext& ctx);
};
template <> struct FieldCodec<Quaternion> : FieldCodecCopy<Quaternion> {
    static bool Read(const nlohmann::json& j, Quaternion& out, FieldContext& ctx);
};

bool ReadNumber(const nlohmann::json& j, double& out, FieldContext& ctx);

// Numbers and enumerations (enumerations by their integer value).
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T>>> : FieldCodecCopy<T> {
    static bool Read(const nlohmann::json& j, T& out, FieldContext& ctx) {
        double d = 0;
        if (!ReadNumber(j, d, ctx)) return false;
        out = static_cast<T>(d);
        return true;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const nlohmann::json& j, std::vector<T>& out, FieldContext& ctx) {
        if (!j.is_array()) { ctx.Error("expected a list"); return false; }
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            if (!FieldCodec<T>::Read(j[i], out[i], ctx)) return false;
        return true;
    }
    static void Copy(const std::vector<T>& src, std::vector<T>& dst, const RemapContext& rc) {
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) FieldCodec<T>::Copy(src[i], dst[i], rc);
    }
};

GameObject* RefTarget(const nlohmann::json& j, FieldContext& ctx, std::string* component, bool& isNull);
Component* FindComponentForRef(GameObject* go, const std::string& typeName);

// {"ref": "Path/To/Object"} or {"ref": "Path", "component": "TypeName"}; null for none.
template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(const nlohmann::json& j, Ref<T>& out, FieldContext& ctx) {
        if (j.is_null()) { out = nullptr; return true; }
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
            ctx.Error("expected a reference {\"ref\": \"Path\"}");
            return false;
        }
        std::string path = j["ref"].get<std::string>();
        std::string component = j.contains("component") && j["component"].is_string() ? j["component"].get<std::string>() : "";
        if (!ctx.deferred) return false;
        FieldContext copy = ctx;
        Ref<T>* slot = &out;
        ctx.deferred->push_back([copy, path, component, slot]() mutable {
            GameObject* go = copy.Resolve(path);
            if (!go) { copy.Error("reference to a missing object '" + path + "'"); return; }
            if constexpr (std::is_same_v<T, GameObject>) {
                *slot = go;
            } else {
                Component* c = component.empty() ? nullptr : FindComponentForRef(go, component);
                T* t = c ? dynamic_cast<T*>(c) : FindOn(go);
                if (!t) { copy.Error("'" + path + "' has no component of the referenced type"); return; }
                *slot = t;
            }
        });
        return true;
    }
    static T* FindOn(GameObject* go);
    static void Copy(const Ref<T>& src, Ref<T>& dst, const RemapContext& rc) {
        if (Object* o = rc.Find(src.identity())) dst = dynamic_cast<T*>(o);
        else dst = src;
    }
};

// An asset by key: "sounds/door_open". Null for none.
template <class A>
struct FieldCodec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> : FieldCodecCopy<std::shared_ptr<A>> {
    static bool Read(const nlohmann::json& j, std::shared_ptr<A>& out, FieldContext& ctx);
};

// Message arguments.
template <class T, class Enable = void>
struct ValueTo;

template <> struct ValueTo<Value> {
    static Value Convert(const Value& v, bool& ok) { ok = true; return v; }
};
template <> struct ValueTo<bool> {
    static bool Convert(const Value& v, bool& ok) { return v.AsBool(&ok); }
};
template <> struct ValueTo<std::string> {
    static std::string Convert(const Value& v, bool& ok) { return v.AsString(&ok); }
};
template <> struct ValueTo<Vector3> {
    static Vector3 Convert(const Value& v, bool& ok) { return v.AsVector3(&ok); }
};
template <> struct ValueTo<Vector2> {
    static Vector2 Convert(const Value& v, bool& ok) { return v.AsVector3(&ok); }
};
template <class T>
struct ValueTo<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static T Convert(const Value& v, bool& ok) { return static_cast<T>(v.AsInt(&ok)); }
};
template <class T>
struct ValueTo<T, std::enable_if_t<std::is_enum_v<T>>> {
    static T Convert(const Value& v, bool& ok) { return static_cast<T>(v.AsInt(&ok)); }
};
template <class T>
struct ValueTo<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static T Convert(const Value& v, bool& ok) { return static_cast<T>(v.AsFloat(&ok)); }
};
// Object and component pointers: a none value gives null; a component value gives its object.
template <class T>
struct ValueTo<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static T* Convert(const Value& v, bool& ok);
};
template <class T>
struct ValueTo<Ref<T>> {
    static Ref<T> Convert(const Value& v, bool& ok) { return Ref<T>(ValueTo<T*>::Convert(v, ok)); }
};
template <class A>
struct ValueTo<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static std::shared_ptr<A> Convert(const Value& v, bool& ok) {
        ok = true;
        if (v.isNone()) return nullptr;
        auto a = std::dynamic_pointer_cast<A>(v.AsAsset());
        ok = a != nullptr;
        return a;
    }
};

}  // namespace vl
