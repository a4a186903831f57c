#pragma once
// Named clips on an object, each with its own playback state (time, speed,
// weight, layer, wrap mode). Play stops the other clips of the same layer
// (or all of them), never rewinds a clip that plays, and a stopped clip is
// rewound; PlayQueued starts a clip when the others have ended; CrossFade
// fades a clip in over the others (0.3 s unless told). Clips that play
// once end on the frame their time passes the end (or the start, played
// backwards) and then no longer count as playing. Clip events call the
// method of that name on the object, once each time the clip passes them.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"

namespace vl {

enum class PlayMode { StopSameLayer = 0, StopAll };
enum class QueueMode { CompleteOthers = 0, PlayNow };

struct AnimationState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float time = 0;
    float speed = 1;
    float weight = 0;
    int layer = 0;
    bool enabled = false;
    WrapMode wrapMode = WrapMode::Default;

    float length() const { return clip ? clip->length : 0; }
    float normalizedTime() const { return length() > 0 ? time / length() : 0; }
    void SetNormalizedTime(float t) { time = t * length(); }
    WrapMode effectiveWrap() const { return wrapMode != WrapMode::Default ? wrapMode : (clip ? clip->wrapMode : WrapMode::Once); }

    // Fading: the weight moves toward `fadeTarget`; at 0 with `stopWhenFaded` the clip stops.
    float fadeTarget = 1;
    float fadeSpeed = 0;
    bool stopWhenFaded = false;
    // Just started: its first step covers the time since the start (none when started in this frame's update).
    bool fresh = false;
    double startedAt = 0;
    // A state switched on by hand (enabled set, no fade) counts fully.
    float effectiveWeight() const { return weight <= 0 && fadeSpeed == 0 ? 1.f : weight; }
};

class Animation : public Component {
public:
    static void Describe(Describer<Animation>& d);
    static constexpr float kDefaultFade = 0.3f;

    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;

    // The default clip (played by Play() and by play-automatically).
    std::shared_ptr<AnimationClip> clip() const { return clip_; }
    void SetClip(const std::string& name);
    void SetClip(std::shared_ptr<AnimationClip> c) { clip_ = std::move(c); }

    bool Play(PlayMode mode = PlayMode::StopSameLayer);
    bool Play(const std::string& name, PlayMode mode = PlayMode::StopSameLayer);
    AnimationState* PlayQueued(const std::string& name, QueueMode queue = QueueMode::CompleteOthers,
                               PlayMode mode = PlayMode::StopSameLayer);
    void CrossFade(const std::string& name, float fadeLength = kDefaultFade, PlayMode mode = PlayMode::StopSameLayer);
    AnimationState* CrossFadeQueued(const std::string& name, float fadeLength = kDefaultFade,
                                    QueueMode queue = QueueMode::CompleteOthers, PlayMode mode = PlayMode::StopSameLayer);
    void Blend(const std::string& name, float targetWeight = 1.f, float fadeLength = kDefaultFade);
    void Stop();
    void Stop(const std::string& name);
    void Rewind();
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;
    // Poses the object from the current states now.
    void Sample();

    void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name);
    // False with `error` set when there is no clip of that name.
    bool RemoveClip(const std::string& name, std::string* error = nullptr);
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    // Names in the animation's own order.
    std::vector<std::string> clipNames() const;
    AnimationState* operator[](const std::string& name) { return GetState(name); }
    AnimationState* GetState(const std::string& name);
    const std::vector<AnimationState>& states() const { return states_; }

    ~Animation() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The frame's step for one animation, and for all (the engine calls StepAll).
    void Step(float dt);
    static void StepAll(float dt);

private:
    struct Queued {
        std::string name;
        float fade;  // 0: play, above: cross-fade
        PlayMode mode;
    };
    void StopOthers(const AnimationState& keep, PlayMode mode);
    void StartState(AnimationState& s);
    void EndState(AnimationState& s);
    void FireEvents(AnimationState& s, float from, float to, bool includeFrom);
    std::shared_ptr<AnimationClip> clip_;
    std::vector<std::shared_ptr<AnimationClip>> clips_;
    std::vector<AnimationState> states_;
    std::vector<Queued> queue_;
};

}  // namespace vl
