/*
 * Computes easing curves and translates between curves and their names. Most families have one
 * ease-in function; the ease-out form is that function mirrored in time and value, and InOut joins
 * a half-size copy of each. Evaluate clamps its time to 0..1 first, so the helpers see no time
 * outside that range, though back, elastic and spring results may leave it.
 */
#include "platform/anim/Easing.h"

#include <cctype>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace vl {
namespace {

// The order must match the Ease enum, because FromName casts an index to Ease and Name indexes
// with one: 5 is both "outcubic" and OutCubic. Entries must be lower case without separators to
// match a cleaned name.
const char* const kNames[] = {"linear",
                              "inquad", "outquad", "inoutquad",
                              "incubic", "outcubic", "inoutcubic",
                              "inquart", "outquart", "inoutquart",
                              "inquint", "outquint", "inoutquint",
                              "insine", "outsine", "inoutsine",
                              "inexpo", "outexpo", "inoutexpo",
                              "incirc", "outcirc", "inoutcirc",
                              "inback", "outback", "inoutback",
                              "inbounce", "outbounce", "inoutbounce",
                              "inelastic", "outelastic", "inoutelastic",
                              "spring"};

float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
    if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Runs the ease-in at double speed and half height, then its mirror image. With InQuad, 0.25 gives
// 0.125 and 0.75 gives 0.875.
float InOut(float (*in)(float), float t) { return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2; }

float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InQuart(float t) { return t * t * t * t; }
float InQuint(float t) { return t * t * t * t * t; }
float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
// The power alone would give about 0.001 at 0, so the start is pinned to 0.
float InExpo(float t) { return t <= 0 ? 0 : std::pow(2.f, 10 * (t - 1)); }
float InCirc(float t) { return 1 - std::sqrt(std::max(0.f, 1 - t * t)); }
// Pulls back below 0 before moving forward: t = 0.5 gives about -0.088.
float InBack(float t) { const float s = 1.70158f; return t * t * ((s + 1) * t - s); }
float InBounce(float t) { return 1 - OutBounce(1 - t); }
float InElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    // The quarter-period shift puts the sine at its peak when t is 1, so the curve arrives at 1.
    const float p = 0.3f, s = p / 4;
    float u = t - 1;
    return -(std::pow(2.f, 10 * u) * std::sin((u - s) * (2 * kPi) / p));
}

}  // namespace

float Easing::Evaluate(Ease e, float t) {
    t = Mathf::Clamp01(t);
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InQuad: return InQuad(t);
        case Ease::OutQuad: return 1 - InQuad(1 - t);
        case Ease::InOutQuad: return InOut(InQuad, t);
        case Ease::InCubic: return InCubic(t);
        case Ease::OutCubic: return 1 - InCubic(1 - t);
        case Ease::InOutCubic: return InOut(InCubic, t);
        case Ease::InQuart: return InQuart(t);
        case Ease::OutQuart: return 1 - InQuart(1 - t);
        case Ease::InOutQuart: return InOut(InQuart, t);
        case Ease::InQuint: return InQuint(t);
        case Ease::OutQuint: return 1 - InQuint(1 - t);
        case Ease::InOutQuint: return InOut(InQuint, t);
        case Ease::InSine: return InSine(t);
        case Ease::OutSine: return 1 - InSine(1 - t);
        case Ease::InOutSine: return InOut(InSine, t);
        case Ease::InExpo: return InExpo(t);
        // Without the end case the curve would stop at 1 - 1/1024. Half way through it is already
        // at 0.96875.
        case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo: return t <= 0 ? 0 : t >= 1 ? 1 : InOut(InExpo, t);
        case Ease::InCirc: return InCirc(t);
        case Ease::OutCirc: return 1 - InCirc(1 - t);
        case Ease::InOutCirc: return InOut(InCirc, t);
        case Ease::InBack: return InBack(t);
        case Ease::OutBack: return 1 - InBack(1 - t);
        case Ease::InOutBack: return InOut(InBack, t);
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(InBounce, t);
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return 1 - InElastic(1 - t);
        case Ease::InOutElastic: return InOut(InElastic, t);
        case Ease::Spring: {
            if (t >= 1) return 1;
            // A sine whose swing fades as t nears 1, added to a straight line and scaled up early
            // on. It overshoots on the way: t = 0.5 gives about 1.05.
            return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
        }
    }
    return t;
}

bool Easing::FromName(const std::string& name, Ease& out) {
    std::string k;
    // The unsigned char casts are needed because the cctype functions are undefined for negative
    // char values.
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c))) k += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The prefix goes only if something follows it, so a bare "ease" stays and fails to match.
    if (k.rfind("ease", 0) == 0 && k.size() > 4) k = k.substr(4);
    // Long family names shrink to the table's short ones: "easeOutExponential" is "outexponential"
    // here and becomes "outexpo".
    if (k == "exponential" || k.find("exponential") != std::string::npos) k.replace(k.find("exponential"), 11, "expo");
    if (k.find("circular") != std::string::npos) k.replace(k.find("circular"), 8, "circ");
    if (k.find("quadratic") != std::string::npos) k.replace(k.find("quadratic"), 9, "quad");
    if (k.find("sinusoidal") != std::string::npos) k.replace(k.find("sinusoidal"), 10, "sine");
    for (size_t i = 0; i < sizeof(kNames) / sizeof(kNames[0]); ++i)
        if (k == kNames[i]) { out = static_cast<Ease>(i); return true; }
    // out is left untouched on failure, which lets Parse preload it with the default.
    return false;
}

Ease Easing::Parse(const std::string& name) {
    Ease e = kDefault;
    // An empty name counts as no choice and gives the default without a warning.
    if (name.empty() || FromName(name, e)) return e;
    Log::Warning("Easing :: unknown easing '" + name + "', ease-out exponential is used");
    return kDefault;
}

std::string Easing::Name(Ease e) { return kNames[static_cast<int>(e)]; }

}  // namespace vl
