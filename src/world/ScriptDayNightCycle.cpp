/*
 * Tints a light by where this object stands among the stops of path. On each Update, Compute picks
 * two stops, turns the distances to them into a blend factor and mixes the colours that ColorOf
 * gives them. When Compute returns false the light keeps its colour, and only the first such case
 * is logged.
 */
#include "world/ScriptDayNightCycle.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Light.h"
#include "world/ScriptMenuExerciseLock.h"

using namespace vl;

void ScriptDayNightCycle::Describe(Describer<ScriptDayNightCycle>& d) {
    d.field("path", &ScriptDayNightCycle::path);
    d.field("nightLight", &ScriptDayNightCycle::nightLight);
    d.field("nightSpeed", &ScriptDayNightCycle::nightSpeed);
    d.field("ambientLight", &ScriptDayNightCycle::ambientLight);
}
VL_COMPONENT(ScriptDayNightCycle)
VL_COMPONENT(ScriptDayNightComponent)

void ScriptDayNightCycle::WarnOnce(const char* why) {
    if (!warned_) Log::Warning(std::string("ScriptDayNightCycle :: ") + why + ", the light is kept");
    warned_ = true;
}

// A stop without a ScriptMenuExerciseLock counts as open and gets daylight.
Color ScriptDayNightCycle::ColorOf(Transform* stop) const {
    auto* lock = stop ? stop->gameObject()->GetComponent<ScriptMenuExerciseLock>() : nullptr;
    return lock && lock->locked ? nightLight : kDayLight;
}

bool ScriptDayNightCycle::Compute(const Vector3& c, Color& out) {
    int stops = 0;
    for (const auto& s : path)
        if (s) ++stops;
    // One null entry refuses the whole path, which lets the loop below use each stop unchecked.
    if (stops < 2 || stops != static_cast<int>(path.size())) {
        WarnOnce("fewer than two stops");
        return false;
    }
    constexpr float inf = std::numeric_limits<float>::infinity();
    float dA = inf, dB = inf;
    Transform* a = nullptr;
    Transform* b = nullptr;
    // Even stops compete for a, the rest for b, until a stop improves neither. With stops at x =
    // 0, 10, 20, 30 and the camera at 12, a ends as 20 and b as 10; the stop at 30 then breaks the
    // loop at an odd index, and the swap puts 10 first.
    for (size_t i = 0; i < path.size(); ++i) {
        Transform* s = path[i].get();
        float d = Vector3::Distance(c, s->position());
        if (i % 2 == 0 && d < dA) {
            dA = d;
            a = s;
        } else if (d < dB) {
            dB = d;
            b = s;
        } else {
            if (i % 2 == 1) {
                std::swap(a, b);
                std::swap(dA, dB);
            }
            break;
        }
    }
    // A zero sum would make the division below 0 / 0.
    if (!a || !b || !(dA + dB > 0)) {
        WarnOnce("the camera stands on two stops at once");
        return false;
    }
    // With nightSpeed 1 this is -0.1 on stop a, clamped to pure ca, and 0.4 halfway. The member
    // keeps the unclamped value.
    percentage = nightSpeed * dA / (dA + dB) - 0.1f;
    float t = std::clamp(percentage, 0.f, 1.f);
    Color ca = ColorOf(a), cb = ColorOf(b);
    out = {ca.r + (cb.r - ca.r) * t, ca.g + (cb.g - ca.g) * t, ca.b + (cb.b - ca.b) * t, ca.a + (cb.a - ca.a) * t};
    return true;
}

void ScriptDayNightCycle::Update() {
    if (!ambientLight) return;
    Color c;
    if (Compute(transform()->position(), c)) ambientLight->color = c;
}
