#pragma once
// The tutorial's character: it rests, fidgets with a clip drawn at random
// now and then, and sometimes laughs out loud.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace vl {
class Animation;
}

class TutorialAnimHandler : public vl::Component {
public:
    static void Describe(vl::Describer<TutorialAnimHandler>& d);

    vl::Ref<vl::Animation> mCharacterAnim;
    std::vector<std::string> mAnimList;

    static constexpr const char* kStand = "tavolie-stand";
    static constexpr const char* kLaugh = "tavolie-laught";
    static constexpr float kLaughTime = 1.5f;

    void Start() override;
    void RecoverAnimNames();
    vl::Routine LaunchRandomAnimation();
};
