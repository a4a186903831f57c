#pragma once
// A state machine of clips: "anims/Mole" with an "animator" member,
//   {"animator": {"parameters": [{"name": "in", "type": "bool"}, {"name": "hit", "type": "trigger"},
//                                {"name": "speed", "type": "float", "default": 1}],
//     "layers": [{"name": "Base Layer", "default": "MoleIdle",
//       "states": [{"name": "MoleIdle", "clip": "anims/mole_idle", "speed": 1},
//                  {"name": "MoleIn", "clip": "anims/mole_in"}],
//       "transitions": [{"from": "MoleIdle", "to": "MoleIn", "conditions": [{"param": "in", "mode": "if"}], "duration": 0.1},
//                       {"from": "MoleIn", "to": "MoleIdle", "exitTime": 1},
//                       {"from": "Any", "to": "MoleHit", "conditions": [{"param": "hit", "mode": "if"}]}]}]}}
// Condition modes: "if", "ifNot", "greater", "less", "equals", "notEqual" (with "threshold").
// A transition with an exit time waits until the state's normalised time reaches it.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/scene/Asset.h"

namespace vl {

enum class AnimatorParameterType { Bool, Trigger, Float, Int };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;
};

struct AnimatorCondition {
    std::string param;
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual } mode = Mode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // -1: any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;
};

struct AnimatorStateDef {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;
    bool loop = false;
};

struct AnimatorLayerDef {
    std::string name = "Base Layer";
    int defaultState = 0;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> transitions;
    int Find(const std::string& stateName) const;
};

class AnimatorController : public Asset {
public:
    static const std::initializer_list<const char*>& Extensions();
    static std::shared_ptr<AnimatorController> LoadFile(const std::string& path);
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& doc, std::string* error);

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayerDef> layers;
};

}  // namespace vl
