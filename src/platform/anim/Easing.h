#pragma once
// Easing curves from 0 to 1, chosen by value or by name. Names are read
// loosely: "easeOutExpo", "easeoutexpo", "OutExpo" and "out_expo" are one
// curve. The default is ease-out exponential.
#include <string>

namespace vl {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    InElastic, OutElastic, InOutElastic,
    Spring,
};

class Easing {
public:
    static constexpr Ease kDefault = Ease::OutExpo;
    static float Evaluate(Ease e, float t);
    // False when the name is not an easing.
    static bool FromName(const std::string& name, Ease& out);
    // The easing of a name, or the default (with a logged warning) for an unknown one.
    static Ease Parse(const std::string& name);
    static std::string Name(Ease e);
};

}  // namespace vl
