#pragma once
// A named clip: "anims/door_open" is assets/anims/door_open.json,
//   {"clip": {"length": 0.5, "wrapMode": "once",
//     "curves": [{"path": "Door/Panel", "property": "localPosition.y", "keys": [[0, 0], [0.5, 2]]},
//                {"path": "", "property": "localScale", "keys": [[0, 1, 1, 1], [0.5, 2, 2, 1]]},
//                {"path": "Eye", "property": "active", "keys": [[0, 1], [0.2, 0]]},
//                {"path": "Face", "property": "sprite", "keys": [[0, "smile"], [0.3, "blink"]]},
//                {"path": "Face", "property": "color", "keys": [[0, "#FFFFFF"], [0.5, "#FF000080"]]},
//                {"path": "", "property": "ScriptManager.lerpPosition", "keys": [[0, 0], [0.5, 1]]}],
//     "events": [{"time": 0.25, "function": "PlaySawSound", "argument": 1}]}}
// Properties: localPosition, localEulerAngles (or rotation), localScale (whole, or .x/.y/.z),
// active, sprite (a frame name, or an emoji for emoji sprites), color (or .r/.g/.b/.a), alpha,
// and "Type.field" for a number field of a component. "smooth": true rounds a curve.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Value.h"
#include "platform/scene/Asset.h"

namespace vl {

enum class WrapMode { Default = 0, Once, Loop, PingPong, ClampForever };
enum class ClipProperty { LocalPosition, LocalEuler, LocalScale, Active, Sprite, Color, Alpha, Field };

struct ClipCurve {
    std::string path;
    ClipProperty property = ClipProperty::LocalPosition;
    int component = 0;  // x/y/z or r/g/b/a
    std::string typeName;
    std::string fieldName;
    AnimationCurve curve;
    std::vector<std::pair<float, std::string>> steps;  // sprite frames
};

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    Value argument;
    bool hasArgument = false;
};

class AnimationClip : public Asset {
public:
    static const std::initializer_list<const char*>& Extensions();
    static std::shared_ptr<AnimationClip> LoadFile(const std::string& path);
    // Null (with `error` set) when the document is not a clip.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& doc, const std::string& name, std::string* error);

    float length = 0;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<ClipCurve> curves;
    std::vector<AnimationEvent> events;

    // Adds a number curve for a property text as in the files ("localPosition.x", "Type.field").
    bool SetCurve(const std::string& path, const std::string& property, const AnimationCurve& curve);
    void AddEvent(const AnimationEvent& e);
};

}  // namespace vl
