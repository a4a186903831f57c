#pragma once
// Lip-sync for characters driven by a state-machine animator (the talking
// mole): while `audio` plays, the mole in its "mole_idle" state is pulsed
// into talking ("talk"), and any other state runs at 2 to 2.5 times its speed
// with the loudness of the voice; silent, it runs at 1 and is pulsed "idle".
#include <string>

#include "interaction/LoudnessWindow.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vl {
class Animator;
class AudioSource;
}  // namespace vl

class ScriptTalkAnimator : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptTalkAnimator>& d);
    static constexpr float kMaxOffset = 0.5f;

    float speakSpeed = 1;
    float speakCurrentOffset = 0;
    LoudnessWindow window;
    vl::Ref<vl::Animator> anim;
    // The source to listen to (this object's when not set).
    vl::Ref<vl::AudioSource> audio;

    void PlayWrongAni();
    // Pulses the bool parameter, again every 0.2 s while the animator is in a transition.
    vl::Routine ForcePlay(std::string objd);
    // The parameter true for one step of the animator.
    vl::Routine PlayOneShot(std::string paramName);

    void Start() override;
    void Update() override;
};
