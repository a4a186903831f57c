#pragma once
// Plays clips on its object: one main clip (Play, Stop, time, loop) and any
// number of one-shots over it. Volume, mute and the spatial blend are read
// every frame; a spatial source fades with its distance to the listener
// beyond `minDistance`.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vl {

class AudioSource : public Component {
public:
    static void Describe(Describer<AudioSource>& d);

    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    // 0: a flat sound whatever its place; 1: fully placed in the world.
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;

    // Starts the clip from its beginning (once it is ready, when it still loads).
    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the main clip.
    float time() const;
    void SetTime(float seconds);
    // Plays `c` once over whatever plays, at volume × `volumeScale`.
    void PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1);
    // The latest output samples of one channel (lip-sync reads channel 0 every frame).
    void GetOutputData(std::vector<float>& samples, int channel) const;

    // A sound at a world point that plays to its end; nothing stops it.
    static void PlayClipAtPoint(std::shared_ptr<AudioClip> c, const Vector3& position, float volume = 1);

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnEnable() override;

    // Gains for this frame (the audio system calls it).
    void RefreshGains();

private:
    float Gain(float scale) const;
    AudioMixer::VoiceId voice_ = 0;
    std::vector<std::pair<AudioMixer::VoiceId, float>> oneShots_;
};

}  // namespace vl
