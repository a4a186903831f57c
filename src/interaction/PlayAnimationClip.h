#pragma once
// Blends in clips when it starts, plays a clip by name on another object,
// and on "FastForward" (the login screen opening) jumps the playing clips
// and that object's sound to 90 % of their length.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class PlayAnimationClip : public vl::Component {
public:
    static void Describe(vl::Describer<PlayAnimationClip>& d);
    static constexpr float kFastForwardTime = 0.9f;

    vl::Ref<vl::GameObject> objectAnimated;
    std::vector<std::string> animsToPlayAtStart;

    void Start() override;
    void PlayAnimation(std::shared_ptr<vl::AnimationClip> animationClip);
    void FastForward();
};
