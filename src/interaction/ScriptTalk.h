#pragma once
// Lip-sync for characters animated by clips: while the object's audio source
// plays, the body clip runs and the mouth is posed at an offset into the
// mouth clip that rises and falls with the loudness of the voice. Silent,
// the mouth is posed closed (offset 0).
#include <set>
#include <string>

#include "interaction/LoudnessWindow.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vl {
class Animation;
class AudioSource;
struct AnimationState;
}  // namespace vl

class ScriptTalk : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptTalk>& d);
    static constexpr int kMouthLayer = 5;

    // The object whose clip animation holds the clips (this object when not set).
    vl::Ref<vl::GameObject> character;
    std::string animationBody;
    std::string animationMouth;
    float speakSpeed = 1;
    // Seconds into the mouth clip.
    float speakCurrentOffset = 0;
    LoudnessWindow window;

    void Start() override;
    void Update() override;

private:
    vl::Animation* CharacterAnimation() const;
    vl::AnimationState* Clip(vl::Animation* anim, const std::string& name);
    void PoseMouth(vl::Animation& anim, vl::AnimationState& mouth);
    std::set<std::string> warned_;
};
