#pragma once
// Opens the sound output with the engine, keeps the mixer, refreshes every
// source's gain once per frame and, headless, advances the mixer by the
// frame's game time.
#include <memory>
#include <vector>

#include "platform/app/EngineSystem.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vl {

class AudioSource;

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    static AudioSystem* Current();
    static AudioMixer* Mixer();

    AudioMixer& mixer() { return *mixer_; }
    void Register(AudioSource* s);
    void AddPointSound(AudioMixer::VoiceId id, const Vector3& position, float volume);
    // Attenuation of a fully spatial sound at `position` (1 at the listener or without one).
    float SpatialGain(const Vector3& position, float minDistance, float maxDistance) const;
    void ApplyPause();

    void OnInput() override;
    void OnAfterLateUpdate() override;
    // Busy while a voice plays or the microphone records: their ends are heard by frames.
    double SecondsUntilWork() const override;
    void OnEndOfFrame() override;
    void OnPause(bool paused) override;

private:
    Engine& engine_;
    std::unique_ptr<AudioMixer> mixer_;
    bool realDevice_ = false;
    bool enginePaused_ = false;
    std::vector<Ref<AudioSource>> sources_;
    struct PointSound { AudioMixer::VoiceId id; Vector3 position; float volume; };
    std::vector<PointSound> points_;
};

}  // namespace vl
