/*
 * Builds, reads and evaluates curves made of timed keys. The keys stay sorted by time: the
 * constructor, AddKey and FromJson all sort, and the binary search in Evaluate depends on it.
 * Slopes are plain data on the keys, so the two tangent methods overwrite them, and a key added
 * later does not refresh its neighbours. Evaluate first brings a time outside the keys back into
 * range, then blends the two keys around it.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vl {

// Both slopes equal the slope of the line, which makes the cubic piece straight: (0, 0) to (0.5,
// 2) gives 4. Equal times get slope 0 instead of a division by zero.
AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float s = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, s, s}, {t1, v1, s, s}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    return AnimationCurve({{t0, v, 0, 0}, {t1, v, 0, 0}});
}

// A stable sort keeps keys that share a time in the order given, and Evaluate then jumps at that
// time to the value of the last one.
void AnimationCurve::Sort() {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

// Returns the key's index after sorting, or -1 with the curve unchanged when a key already has
// exactly that time.
int AnimationCurve::AddKey(const Keyframe& k) {
    for (const auto& e : keys_)
        if (e.time == k.time) return -1;
    keys_.push_back(k);
    Sort();
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i].time == k.time) return static_cast<int>(i);
    return -1;
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }

// The first key's in slope and the last key's out slope keep their old values; Evaluate reads
// slopes only between two keys.
void AnimationCurve::SetLinearTangents() {
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (i + 1 < keys_.size()) {
            float dt = keys_[i + 1].time - keys_[i].time;
            keys_[i].outTangent = dt > 0 ? (keys_[i + 1].value - keys_[i].value) / dt : 0;
        }
        if (i > 0) {
            float dt = keys_[i].time - keys_[i - 1].time;
            keys_[i].inTangent = dt > 0 ? (keys_[i].value - keys_[i - 1].value) / dt : 0;
        }
    }
}

// Each inner key gets the slope of the line between its two neighbours, and the end keys are flat.
// For (0, 0), (1, 1), (2, 4) the middle slope is 4 / 2 = 2.
void AnimationCurve::SmoothTangents() {
    for (size_t i = 0; i < keys_.size(); ++i) {
        float s = 0;
        if (i > 0 && i + 1 < keys_.size()) {
            float dt = keys_[i + 1].time - keys_[i - 1].time;
            s = dt > 0 ? (keys_[i + 1].value - keys_[i - 1].value) / dt : 0;
        }
        keys_[i].inTangent = keys_[i].outTangent = s;
    }
}

// With keys from 1 to 3 and t = 3.5, Loop gives 1.5, PingPong gives 2.5 and Clamp gives 3.
static float WrapTime(float t, float a, float b, CurveWrap w) {
    float len = b - a;
    if (len <= 0) return a;
    if (w == CurveWrap::Loop) return a + Mathf::Repeat(t - a, len);
    if (w == CurveWrap::PingPong) return a + Mathf::PingPong(t - a, len);
    return std::clamp(t, a, b);
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1) return keys_[0].value;
    float a = keys_.front().time, b = keys_.back().time;
    // The comparisons are strict, so a looping curve asked for exactly its last time still gives
    // the last key's value, not the first's.
    if (t < a) t = WrapTime(t, a, b, preWrapMode);
    else if (t > b) t = WrapTime(t, a, b, postWrapMode);
    // Finds the first key strictly later than t, so a time exactly on a key belongs to the piece
    // that starts there.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    if (it == keys_.begin()) return keys_.front().value;
    if (it == keys_.end()) return keys_.back().value;
    const Keyframe& k0 = *(it - 1);
    const Keyframe& k1 = *it;
    float dt = k1.time - k0.time;
    if (dt <= 0) return k1.value;
    // An infinite slope would spoil the sum below, so the piece holds its left value until the
    // next key's time.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    float u = (t - k0.time) / dt;
    float u2 = u * u, u3 = u2 * u;
    // Slopes are per unit of time while u runs from 0 to 1, hence the factor dt. With flat slopes
    // from (0, 0) to (2, 1), t = 0.5 gives u = 0.25 and a value of 0.15625.
    float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

// Ignores case, and leaves w as it was when the text is unknown.
static bool ReadWrap(const nlohmann::json& j, CurveWrap& w) {
    if (!j.is_string()) return false;
    std::string s = j.get<std::string>();
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (s == "clamp" || s == "once" || s == "clampforever") w = CurveWrap::Clamp;
    else if (s == "loop" || s == "repeat") w = CurveWrap::Loop;
    else if (s == "pingpong") w = CurveWrap::PingPong;
    else return false;
    return true;
}

// Everything is read into a local curve and moved to `out` at the end, so a reported failure
// leaves the caller's curve as it was.
bool AnimationCurve::FromJson(const nlohmann::json& j, AnimationCurve& out, std::string* error) {
    auto fail = [&](const char* what) { if (error) *error = what; return false; };
    const nlohmann::json* keys = &j;
    bool smooth = false;
    AnimationCurve c;
    if (j.is_object()) {
        if (!j.contains("keys")) return fail("a curve needs \"keys\"");
        keys = &j["keys"];
        smooth = j.value("smooth", false);
        if (j.contains("preWrap") && !ReadWrap(j["preWrap"], c.preWrapMode)) return fail("unknown preWrap");
        if (j.contains("postWrap") && !ReadWrap(j["postWrap"], c.postWrapMode)) return fail("unknown postWrap");
    }
    if (!keys->is_array()) return fail("a curve's keys must be a list");
    bool explicitTangents = false;
    for (const auto& k : *keys) {
        Keyframe f;
        if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number()) {
            f.time = k[0].get<float>();
            f.value = k[1].get<float>();
        } else if (k.is_object() && k.contains("time") && k.contains("value")) {
            f.time = k["time"].get<float>();
            f.value = k["value"].get<float>();
            if (k.contains("inTangent") || k.contains("outTangent")) explicitTangents = true;
            f.inTangent = k.value("inTangent", 0.f);
            f.outTangent = k.value("outTangent", 0.f);
        } else {
            return fail("a key is [time, value] or {\"time\", \"value\"}");
        }
        c.keys_.push_back(f);
    }
    c.Sort();
    // One key with a given slope turns off the computed slopes for the whole curve: "smooth" is
    // then ignored and slopes left out stay 0.
    if (!explicitTangents) {
        if (smooth) c.SmoothTangents();
        else c.SetLinearTangents();
    }
    out = std::move(c);
    return true;
}

bool FieldCodec<AnimationCurve>::Read(const nlohmann::json& j, AnimationCurve& out, FieldContext& ctx) {
    std::string err;
    if (AnimationCurve::FromJson(j, out, &err)) return true;
    ctx.Error(err);
    return false;
}

}  // namespace vl
