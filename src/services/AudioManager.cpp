/*
 * Static calls play one-shot clips, and a small component sets the level of a music source. The
 * three PlaySoundClip overloads funnel into the one taking clip and volume, which reads the
 * listener's position at the moment of playing. A delayed call needs a live manager, because the
 * wait runs as a routine started on the instance that Awake stored; without one the clip plays at
 * once. The instance and the listener are static, so they are shared by all callers and all
 * managers. AmbientMusicVolume is independent of this and writes fixed volumes to its own source.
 */
#include "services/AudioManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

using namespace vl;

void AudioManager::Describe(Describer<AudioManager>& d) {}
VL_COMPONENT(AudioManager)

void AudioManager::Awake() {
    // The manager that woke last is the one delayed sounds run on.
    _instance = this;
    // The reference is static, so a listener found by an earlier manager or by Listener() is kept
    // while it is alive. A new one is added to this object only when the search finds none.
    if (!listener) {
        listener = GameObject::FindObjectOfType<AudioListener>();
        if (!listener) listener = gameObject()->AddComponent<AudioListener>();
    }
    if (!_audioSource) _audioSource = gameObject()->AddComponent<AudioSource>();
}

AudioManager* AudioManager::GetInstance() { return _instance.get(); }

// Repeats the search when the stored reference reads null, but unlike Awake it adds nothing, so
// callers must handle a null result.
AudioListener* AudioManager::Listener() {
    if (!listener) listener = GameObject::FindObjectOfType<AudioListener>();
    return listener.get();
}

void AudioManager::PlaySoundClip(std::shared_ptr<AudioClip> clip) { PlaySoundClip(std::move(clip), 1.f); }

void AudioManager::PlaySoundClip(std::shared_ptr<AudioClip> clip, float volume) {
    if (!clip) return;
    AudioListener* l = Listener();
    // With no listener the clip still plays, at a default-constructed position.
    Vector3 at = l ? l->transform()->position() : Vector3{};
    AudioSource::PlayClipAtPoint(std::move(clip), at, volume);
}

void AudioManager::PlaySoundClip(std::shared_ptr<AudioClip> clip, float volume, float delayInSecond) {
    // WaitAndPlay is a member coroutine and needs an instance to start on. The delay is dropped
    // here rather than the sound.
    if (!_instance) {
        Log::Warning("AudioManager :: no AudioManager in the scene, the sound plays at once");
        PlaySoundClip(std::move(clip), volume);
        return;
    }
    _instance->StartRoutine(_instance->WaitAndPlay(std::move(clip), volume, delayInSecond), "WaitAndPlay");
}

void AudioManager::_PlaySoundWithDelay(std::shared_ptr<AudioClip> clip, float volume, float delayInSecond) {
    StartRoutine(WaitAndPlay(std::move(clip), volume, delayInSecond), "WaitAndPlay");
}

// The clip is taken by value so that the coroutine's frame owns it through the wait; a reference
// could dangle once the caller has returned. The listener's position is read after the wait, so
// the sound follows a listener that moved meanwhile.
Routine AudioManager::WaitAndPlay(std::shared_ptr<AudioClip> clip, float volume, float delayInSecond) {
    co_await Wait(delayInSecond);
    PlaySoundClip(std::move(clip), volume);
}

void AmbientMusicVolume::Describe(Describer<AmbientMusicVolume>& d) {
    d.field("ambientMusic", &AmbientMusicVolume::ambientMusic);
    d.message("mute", &AmbientMusicVolume::mute);
    d.message("unmute", &AmbientMusicVolume::unmute);
}
VL_COMPONENT(AmbientMusicVolume)
VL_COMPONENT(AudioTest)

void AmbientMusicVolume::OnEnable() {
    if (ambientMusic) ambientMusic->volume = 0.05f;
}
// Writes full volume, not the level the source had before OnEnable.
void AmbientMusicVolume::OnDisable() {
    if (ambientMusic) ambientMusic->volume = 1.f;
}
void AmbientMusicVolume::mute() {
    if (ambientMusic) ambientMusic->volume = 0.f;
}
// Goes back to the same 0.05 that OnEnable sets. The two values must be changed together, or
// muting once would alter the music's level.
void AmbientMusicVolume::unmute() {
    if (ambientMusic) ambientMusic->volume = 0.05f;
}
