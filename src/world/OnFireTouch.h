#pragma once
// The garden fire: a touch makes it flare up, at most once every 3 seconds.
#include <memory>

#include "platform/core/Component.h"

namespace vl {
class AudioClip;
class ParticleSystem;
}  // namespace vl

class OnFireTouch : public vl::Component {
public:
    static void Describe(vl::Describer<OnFireTouch>& d);

    vl::Ref<vl::ParticleSystem> particlesFire;
    std::shared_ptr<vl::AudioClip> audioFire;
    bool inAnim = false;

    void OnMouseDown();
    vl::Routine Animate();
};
