/*
 * Turns the JSON description of a state machine into the definitions that Animator runs. State
 * names become indices while reading, so each layer's states must be read before its default and
 * its transitions, which look them up through Find. Structural mistakes stop the read with a
 * message, whereas a clip that cannot be loaded only logs a warning.
 */
#include "platform/anim/AnimatorController.h"

#include <fstream>

#include "platform/core/Log.h"
#include "platform/scene/Resources.h"

namespace vl {

// Accepts "MoleIn" or "Base Layer.MoleIn"; the layer name is removed only at the start of the
// text. With duplicate names the first state wins, and -1 means no match.
int AnimatorLayerDef::Find(const std::string& n) const {
    std::string shortName = n;
    if (n.rfind(name + ".", 0) == 0) shortName = n.substr(name.size() + 1);
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == shortName) return static_cast<int>(i);
    return -1;
}

const std::initializer_list<const char*>& AnimatorController::Extensions() {
    static const std::initializer_list<const char*> exts = {"json"};
    return exts;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Parsing runs without exceptions, so a missing or malformed file ends as a discarded document
    // and gives null.
    auto doc = nlohmann::json::parse(in, nullptr, false);
    // JSON without an "animator" member is turned down without a log line; only a faulty animator
    // reports its reason below.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("animator")) return nullptr;
    std::string err;
    auto c = FromJson(doc, &err);
    if (!c) Log::Error("AnimatorController :: " + path + ": " + err);
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& doc, std::string* error) {
    auto fail = [&](const std::string& w) -> std::shared_ptr<AnimatorController> {
        if (error) *error = w;
        return nullptr;
    };
    // Takes the whole document or just the inner object.
    const auto& a = doc.contains("animator") ? doc["animator"] : doc;
    if (!a.is_object()) return fail("\"animator\" must be an object");
    auto c = std::make_shared<AnimatorController>();
    for (const auto& p : a.value("parameters", nlohmann::json::array())) {
        if (!p.is_object() || !p.contains("name")) return fail("a parameter needs a name");
        AnimatorParameter ap;
        ap.name = p["name"].get<std::string>();
        std::string t = p.value("type", std::string("bool"));
        if (t == "bool") ap.type = AnimatorParameterType::Bool;
        else if (t == "trigger") ap.type = AnimatorParameterType::Trigger;
        else if (t == "float") ap.type = AnimatorParameterType::Float;
        else if (t == "int") ap.type = AnimatorParameterType::Int;
        else return fail("unknown parameter type '" + t + "'");
        if (p.contains("default")) {
            const auto& d = p["default"];
            // Every type is stored as a float: true becomes 1, and a default that is neither a
            // bool nor a number becomes 0.
            ap.defaultValue = d.is_boolean() ? (d.get<bool>() ? 1.f : 0.f) : d.is_number() ? d.get<float>() : 0.f;
        }
        c->parameters.push_back(ap);
    }
    // At least one layer is required here and at least one state per layer below, so the starting
    // state index of each layer points at a real state.
    if (!a.contains("layers") || !a["layers"].is_array() || a["layers"].empty()) return fail("an animator needs layers");
    for (const auto& l : a["layers"]) {
        AnimatorLayerDef layer;
        layer.name = l.value("name", std::string("Base Layer"));
        for (const auto& s : l.value("states", nlohmann::json::array())) {
            AnimatorStateDef sd;
            sd.name = s.value("name", std::string());
            if (sd.name.empty()) return fail("a state needs a name");
            if (s.contains("clip") && s["clip"].is_string()) {
                // When the load fails the state stays in the layer with a null clip, and Animator
                // treats its length as 0.
                sd.clip = Resources::Load<AnimationClip>(s["clip"].get<std::string>());
                if (!sd.clip) Log::Warning("AnimatorController :: no clip '" + s["clip"].get<std::string>() + "'");
            }
            sd.speed = s.value("speed", 1.f);
            // "loop" in the file overrides the clip. Otherwise only WrapMode::Loop makes the state
            // loop; a PingPong clip does not.
            sd.loop = s.value("loop", sd.clip && sd.clip->wrapMode == WrapMode::Loop);
            layer.states.push_back(sd);
        }
        if (layer.states.empty()) return fail("layer " + layer.name + " has no state");
        // Without "default" the index stays 0, the first state listed.
        if (l.contains("default")) {
            layer.defaultState = layer.Find(l["default"].get<std::string>());
            if (layer.defaultState < 0) return fail("unknown default state in " + layer.name);
        }
        for (const auto& t : l.value("transitions", nlohmann::json::array())) {
            AnimatorTransition tr;
            std::string from = t.value("from", std::string("Any"));
            // -1 stands for any state but is also what Find returns for an unknown name, so the
            // check below looks at the text as well. A missing "from" means "Any", so a state with
            // that name cannot be a source.
            tr.from = from == "Any" ? -1 : layer.Find(from);
            // A missing "to" becomes an empty name, which no state can have, so it fails as
            // unknown.
            tr.to = layer.Find(t.value("to", std::string()));
            if ((from != "Any" && tr.from < 0) || tr.to < 0) return fail("a transition names an unknown state");
            // Without an exit time the transition can start on the first Step in which its
            // conditions hold.
            if (t.contains("exitTime") && t["exitTime"].is_number()) {
                tr.hasExitTime = true;
                tr.exitTime = t["exitTime"].get<float>();
            }
            // The default of 0 makes Animator switch at once instead of blending.
            tr.duration = t.value("duration", 0.f);
            for (const auto& cj : t.value("conditions", nlohmann::json::array())) {
                AnimatorCondition cond;
                cond.param = cj.value("param", std::string());
                std::string m = cj.value("mode", std::string("if"));
                using M = AnimatorCondition::Mode;
                if (m == "if") cond.mode = M::If;
                else if (m == "ifNot") cond.mode = M::IfNot;
                else if (m == "greater") cond.mode = M::Greater;
                else if (m == "less") cond.mode = M::Less;
                else if (m == "equals") cond.mode = M::Equals;
                else if (m == "notEqual") cond.mode = M::NotEqual;
                else return fail("unknown condition mode '" + m + "'");
                // The threshold matters only to the four comparing modes; "if" and "ifNot" test
                // against 0.
                cond.threshold = cj.value("threshold", 0.f);
                tr.conditions.push_back(cond);
            }
            layer.transitions.push_back(tr);
        }
        // defaultState, from and to are positions in `states`, so reordering or removing states
        // after this would make them point at the wrong ones.
        c->layers.push_back(std::move(layer));
    }
    return c;
}

}  // namespace vl
