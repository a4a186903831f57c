#pragma once
// A curve through keys (time, value, in and out slopes), evaluated with
// cubic Hermite pieces; an infinite slope holds the value (a step).
// Scene data: [[t, v], ...] (straight pieces), {"keys": [[t, v], ...],
// "smooth": true} (rounded), or keys {"time", "value", "inTangent",
// "outTangent"}, with "preWrap"/"postWrap" "clamp", "loop" or "pingPong".
#include <vector>

#include "platform/core/FieldCodec.h"

namespace vl {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

enum class CurveWrap { Clamp, Loop, PingPong };

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Sort(); }
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float v);

    float Evaluate(float time) const;
    int AddKey(const Keyframe& k);
    int AddKey(float time, float value);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    // Time of the first and the last key.
    float firstTime() const { return keys_.empty() ? 0 : keys_.front().time; }
    float lastTime() const { return keys_.empty() ? 0 : keys_.back().time; }
    // Slopes from the neighbouring keys: straight (each piece a line) or smooth.
    void SetLinearTangents();
    void SmoothTangents();

    CurveWrap preWrapMode = CurveWrap::Clamp;
    CurveWrap postWrapMode = CurveWrap::Clamp;

    // Reads any of the scene-data forms above.
    static bool FromJson(const nlohmann::json& j, AnimationCurve& out, std::string* error);

private:
    void Sort();
    std::vector<Keyframe> keys_;
};

template <> struct FieldCodec<AnimationCurve> : FieldCodecCopy<AnimationCurve> {
    static bool Read(const nlohmann::json& j, AnimationCurve& out, FieldContext& ctx);
};

}  // namespace vl
