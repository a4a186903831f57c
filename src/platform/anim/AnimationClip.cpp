/*
 * Builds animation clips from JSON and lets code add curves and events to them. LoadFile parses a
 * file and passes the document to FromJson, which resolves property names through ParseProperty
 * and splits keys with several values into one curve per component. Sprite names cannot be
 * interpolated, so they are kept as timed steps instead of a curve. The clip's length is settled
 * last, because it may depend on the latest key of all the curves.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <fstream>

#include "platform/core/Log.h"

namespace vl {
namespace {

// Splits at the first dot. "localPosition" gives width 3 from component 0, "localPosition.y" width
// 1 with component 1, and an unknown base such as "Foo.bar" the field "bar" of type "Foo". A known
// vector or colour base with a wrong letter, like "color.x", is refused rather than taken for a
// field.
bool ParseProperty(const std::string& p, ClipCurve& c, int& width) {
    std::string base = p, sub;
    size_t dot = p.find('.');
    if (dot != std::string::npos) { base = p.substr(0, dot); sub = p.substr(dot + 1); }
    auto axis = [&](const char* letters) {
        if (sub.empty()) { width = static_cast<int>(std::string(letters).size()); c.component = 0; return true; }
        auto pos = std::string(letters).find(sub);
        // The size test is needed because find also accepts runs of letters: "xy" would be found
        // at 0.
        if (sub.size() != 1 || pos == std::string::npos) return false;
        width = 1;
        c.component = static_cast<int>(pos);
        return true;
    };
    if (base == "localPosition" || base == "position") { c.property = ClipProperty::LocalPosition; return axis("xyz"); }
    if (base == "localEulerAngles" || base == "rotation" || base == "eulerAngles") { c.property = ClipProperty::LocalEuler; return axis("xyz"); }
    if (base == "localScale" || base == "scale") { c.property = ClipProperty::LocalScale; return axis("xyz"); }
    if (base == "color") { c.property = ClipProperty::Color; return axis("rgba"); }
    if (sub.empty() && (base == "active" || base == "isActive")) { c.property = ClipProperty::Active; width = 1; return true; }
    // Width 0 marks a property without numeric values: FromJson reads its keys separately and
    // SetCurve refuses it.
    if (sub.empty() && (base == "sprite" || base == "spriteName")) { c.property = ClipProperty::Sprite; width = 0; return true; }
    if (sub.empty() && base == "alpha") { c.property = ClipProperty::Alpha; width = 1; return true; }
    if (!sub.empty()) {
        c.property = ClipProperty::Field;
        c.typeName = base;
        c.fieldName = sub;
        width = 1;
        return true;
    }
    return false;
}

}  // namespace

const std::initializer_list<const char*>& AnimationClip::Extensions() {
    // Static because an initializer_list does not own its elements: the array behind a local one
    // would be gone after the return.
    static const std::initializer_list<const char*> exts = {"json"};
    return exts;
}

std::shared_ptr<AnimationClip> AnimationClip::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Exceptions are switched off, so a missing or malformed file gives a discarded document.
    // That, and JSON without a "clip" entry, returns null silently; an error is logged only when
    // FromJson rejects the clip.
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("clip")) return nullptr;
    std::string err;
    auto clip = FromJson(doc, "", &err);
    if (!clip) Log::Error("AnimationClip :: " + path + ": " + err);
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& doc, const std::string& name, std::string* error) {
    auto fail = [&](const std::string& what) -> std::shared_ptr<AnimationClip> {
        if (error) *error = what;
        return nullptr;
    };
    // Accepts both a document that wraps the clip and the bare clip object.
    const nlohmann::json& c = doc.contains("clip") ? doc["clip"] : doc;
    if (!c.is_object()) return fail("\"clip\" must be an object");
    auto clip = std::make_shared<AnimationClip>();
    if (!name.empty()) clip->SetName(name);
    // A name in the document wins over the one passed in.
    if (c.contains("name") && c["name"].is_string()) clip->SetName(c["name"].get<std::string>());
    // Case does not matter, and a missing mode means once. "default" also becomes Once, so a clip
    // read here always has a definite mode for states that leave the choice to it.
    std::string wrap = c.value("wrapMode", std::string("once"));
    for (char& ch : wrap) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (wrap == "once" || wrap == "default") clip->wrapMode = WrapMode::Once;
    else if (wrap == "loop") clip->wrapMode = WrapMode::Loop;
    else if (wrap == "pingpong") clip->wrapMode = WrapMode::PingPong;
    else if (wrap == "clampforever") clip->wrapMode = WrapMode::ClampForever;
    else return fail("unknown wrapMode '" + wrap + "'");
    float last = 0;
    if (c.contains("curves")) {
        if (!c["curves"].is_array()) return fail("\"curves\" must be a list");
        for (const auto& cj : c["curves"]) {
            if (!cj.is_object() || !cj.contains("property") || !cj["property"].is_string() || !cj.contains("keys") ||
                !cj["keys"].is_array())
                return fail("a curve needs \"property\" and \"keys\"");
            ClipCurve base;
            base.path = cj.value("path", std::string());
            int width = 1;
            std::string prop = cj["property"].get<std::string>();
            if (!ParseProperty(prop, base, width)) return fail("unknown property '" + prop + "'");
            bool smooth = cj.value("smooth", false);
            if (base.property == ClipProperty::Sprite) {
                for (const auto& k : cj["keys"]) {
                    if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_string())
                        return fail("sprite keys are [time, \"name\"]");
                    base.steps.emplace_back(k[0].get<float>(), k[1].get<std::string>());
                    last = std::max(last, k[0].get<float>());
                }
                // Keys may come in any order; those with equal times keep their order in the
                // document.
                std::stable_sort(base.steps.begin(), base.steps.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
                clip->curves.push_back(std::move(base));
                continue;
            }
            // One key list per component: the localPosition key [0.5, 1, 2, 3] puts 1, 2 and 3 at
            // time 0.5 into the x, y and z lists.
            std::vector<std::vector<Keyframe>> keys(static_cast<size_t>(width));
            for (const auto& k : cj["keys"]) {
                if (!k.is_array() || k.empty() || !k[0].is_number()) return fail("keys are [time, value...]");
                float t = k[0].get<float>();
                last = std::max(last, t);
                std::vector<float> vals;
                if (base.property == ClipProperty::Color && width == 4 && k.size() == 2 && k[1].is_string()) {
                    Color col;
                    if (!Color::FromHex(k[1].get<std::string>(), col)) return fail("bad colour in a key");
                    vals = {col.r, col.g, col.b, col.a};
                } else {
                    for (size_t i = 1; i < k.size(); ++i) {
                        if (!k[i].is_number()) return fail("key values must be numbers");
                        vals.push_back(k[i].get<float>());
                    }
                }
                // Three colour numbers mean an opaque colour. This must come before the count
                // check, which would otherwise refuse the key.
                if (base.property == ClipProperty::Color && width == 4 && vals.size() == 3) vals.push_back(1.f);
                if (static_cast<int>(vals.size()) != width)
                    return fail("property '" + prop + "' needs " + std::to_string(width) + " value(s) per key");
                for (int i = 0; i < width; ++i) keys[static_cast<size_t>(i)].push_back({t, vals[static_cast<size_t>(i)], 0, 0});
            }
            for (int i = 0; i < width; ++i) {
                ClipCurve cc = base;
                // A single-component property keeps the index ParseProperty found, so
                // "localScale.z" stays 2; with the loop index it would drive x.
                cc.component = width == 1 ? base.component : i;
                cc.curve = AnimationCurve(keys[static_cast<size_t>(i)]);
                if (base.property == ClipProperty::Active) {
                    // Active state steps; it never blends.
                    std::vector<Keyframe> ks = cc.curve.keys();
                    for (auto& k : ks) k.inTangent = k.outTangent = std::numeric_limits<float>::infinity();
                    cc.curve = AnimationCurve(ks);
                } else if (smooth) cc.curve.SmoothTangents();
                else cc.curve.SetLinearTangents();
                clip->curves.push_back(std::move(cc));
            }
        }
    }
    if (c.contains("events")) {
        if (!c["events"].is_array()) return fail("\"events\" must be a list");
        for (const auto& e : c["events"]) {
            if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("function") || !e["function"].is_string())
                return fail("an event needs \"time\" and \"function\"");
            AnimationEvent ev;
            ev.time = e["time"].get<float>();
            ev.functionName = e["function"].get<std::string>();
            if (e.contains("argument")) {
                const auto& a = e["argument"];
                ev.hasArgument = true;
                // Integers are tested before numbers in general, because is_number is true for
                // them as well: 2 arrives as an int, 2.0 as a float.
                if (a.is_boolean()) ev.argument = Value(a.get<bool>());
                else if (a.is_number_integer()) ev.argument = Value(a.get<int>());
                else if (a.is_number()) ev.argument = Value(a.get<float>());
                else if (a.is_string()) ev.argument = Value(a.get<std::string>());
                else return fail("an event argument must be a bool, a number or a text");
            }
            clip->AddEvent(ev);
        }
    }
    // Events do not count toward the fallback length. With the last key at 1 and an event at 1.5,
    // the length is 1 and a clip played once ends before the event, unless "length" says more.
    clip->length = c.contains("length") && c["length"].is_number() ? c["length"].get<float>() : last;
    return clip;
}

// Takes properties of exactly one value, such as "localPosition.x" or "alpha"; a whole vector, a
// whole colour or a sprite gives false and leaves the clip unchanged. The curve is appended, and
// the length can only grow.
bool AnimationClip::SetCurve(const std::string& path, const std::string& property, const AnimationCurve& curve) {
    ClipCurve c;
    c.path = path;
    int width = 1;
    if (!ParseProperty(property, c, width) || width != 1) return false;
    c.curve = curve;
    curves.push_back(std::move(c));
    length = std::max(length, curve.lastTime());
    return true;
}

void AnimationClip::AddEvent(const AnimationEvent& e) {
    events.push_back(e);
    // Kept in time order because Animation::FireEvents walks the list as it stands; events at the
    // same time fire in the order they were added.
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

}  // namespace vl
