/*
 * Reduces the scene's lights to a single tint, taken from the first active light found; others are
 * not added in.
 */
#include "platform/render/Light.h"

#include "platform/core/GameObject.h"

namespace vl {

VL_COMPONENT(Light)

void Light::Describe(Describer<Light>& d) {
    d.field("color", &Light::color);
    d.field("intensity", &Light::intensity);
}

Color Light::SceneTint() {
    for (Light* l : GameObject::FindObjectsOfType<Light>())
        if (l->isActiveAndEnabled()) {
            float k = l->intensity;
            // Each channel is clamped after scaling: at intensity 2, 0.4 becomes 0.8 and 0.6 stops
            // at 1.
            return {Mathf::Clamp01(l->color.r * k), Mathf::Clamp01(l->color.g * k), Mathf::Clamp01(l->color.b * k), 1};
        }
    return Color::white();
}

}  // namespace vl
