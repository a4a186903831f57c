#pragma once
// One-shot sound effects at the listener's place, now or after a delay.
// The scene's listener is found (or added) when a manager is created; every
// reference it keeps reads null once its object is gone, and is looked up again.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

class AudioManager : public vl::Component {
public:
    static void Describe(vl::Describer<AudioManager>& d);
    void Awake() override;

    static AudioManager* GetInstance();
    static void PlaySoundClip(std::shared_ptr<vl::AudioClip> clip);
    static void PlaySoundClip(std::shared_ptr<vl::AudioClip> clip, float volume);
    static void PlaySoundClip(std::shared_ptr<vl::AudioClip> clip, float volume, float delayInSecond);
    void _PlaySoundWithDelay(std::shared_ptr<vl::AudioClip> clip, float volume, float delayInSecond);

private:
    vl::Routine WaitAndPlay(std::shared_ptr<vl::AudioClip> clip, float volume, float delayInSecond);
    static vl::AudioListener* Listener();

    static inline vl::Ref<AudioManager> _instance;
    static inline vl::Ref<vl::AudioListener> listener;
    static inline vl::Ref<vl::AudioSource> _audioSource;
};

// Keeps a scene's background music quiet, and silent while a parent records.
class AmbientMusicVolume : public vl::Component {
public:
    static void Describe(vl::Describer<AmbientMusicVolume>& d);
    vl::Ref<vl::AudioSource> ambientMusic;
    void OnEnable() override;
    void OnDisable() override;
    void mute();
    void unmute();
};

// An empty component kept for scene data that names it.
class AudioTest : public vl::Component {
public:
    static void Describe(vl::Describer<AudioTest>&) {}
};
