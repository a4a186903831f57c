#pragma once
// The garden's light follows the camera between the two stops around it:
// a stop whose node is locked lies in night light, an open one in daylight.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vl {
class Light;
}

class ScriptDayNightCycle : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptDayNightCycle>& d);

    std::vector<vl::Ref<vl::Transform>> path;
    vl::Color nightLight{0.2f, 0.25f, 0.6f, 1};
    float nightSpeed = 1;
    vl::Ref<vl::Light> ambientLight;
    float percentage = 0;

    static constexpr vl::Color kDayLight{1, 1, 1, 0};

    void Update() override;
    // The light for a camera at `c` (false, and nothing changed, when there is no pair of stops to blend).
    bool Compute(const vl::Vector3& c, vl::Color& out);

private:
    vl::Color ColorOf(vl::Transform* stop) const;
    bool warned_ = false;
    void WarnOnce(const char* why);
};

// Marks an object of the day-night scene; it has no behaviour.
class ScriptDayNightComponent : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptDayNightComponent>& d) {}
};
