#pragma once
// A talking character: its named clips (standing with its eye animation, a
// reaction to a tap, appearing, disappearing, happy, wrong) and its voice
// lines on its own audio source. Every reaction and voice line reports its
// id to the owner when it ends, at once when there is nothing to play, so
// the owner's flow never waits on a missing clip.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "interaction/IAnimCharacter.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/InterfaceRef.h"

namespace vl {
class Animation;
class AudioSource;
struct AnimationState;
}  // namespace vl

class ScriptAnimCharacter : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptAnimCharacter>& d);
    static constexpr int kEyeLayer = 3;
    // A voice still loading is given this long to start, as the sound utilities do.
    static constexpr float kPlayTimeout = 1.f;

    vl::InterfaceRef<IAnimCharacter> animCharacterDelegate;
    std::string animationStand;
    std::string animationEye;
    std::string animationClick;
    std::string animationAppear;
    std::string animationDisappear;
    std::string animationHappy;
    std::string animationWrong;
    std::shared_ptr<vl::AudioClip> soundAppear;
    std::shared_ptr<vl::AudioClip> soundDisappear;
    std::shared_ptr<vl::AudioClip> soundHappy;
    std::shared_ptr<vl::AudioClip> soundWrong;
    int lastAnimId = 0;

    void StartAnimationStand();
    void StartAnimationClick(int newAnimId);
    void StartAnimationAppear(int newAnimId);
    void StartAnimationDisappear(int newAnimId);
    void StartAnimationHappy(int newAnimId);
    void StartAnimationWrong(int newAnimId);
    float StartAnimationTalk(std::shared_ptr<vl::AudioClip> clip);
    // Says the clip and returns its length (0 without a clip, or while it is
    // still decoding). The talk ends, and `newAnimId` is reported, on the
    // first frame the source is silent once playback has started, or when
    // playback gave up on a clip that never became ready.
    float StartAnimationTalk(std::shared_ptr<vl::AudioClip> clip, int newAnimId);
    void StopTalk();
    // Plays the clip and reports `newAnimId` once it no longer plays.
    vl::Routine CheckProgressAnim(std::string animName, int newAnimId);
    // A voice line is under way: waiting for its clip, or playing.
    bool isTalking() const;

    void Start() override;
    void OnMouseDown() { StartAnimationClick(0); }

private:
    enum class SoundAt { Character, Camera };
    void PlayReaction(const std::string& clip, const std::shared_ptr<vl::AudioClip>& sound, SoundAt at, int id);
    vl::Routine WatchTalk(vl::RoutineHandle playback, std::shared_ptr<vl::AudioClip> clip, int id);
    // The talk pose: the standing and eye clips must not override the lip-sync.
    void HoldStill();
    // The state of a named clip; a name the animation lacks is warned about once.
    vl::AnimationState* Clip(const std::string& name);
    vl::AudioSource* Source();
    void Report(int id);
    std::set<std::string> warned_;
    std::vector<vl::RoutineHandle> watchers_;
};
