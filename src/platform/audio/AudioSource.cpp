/*
 * Turns a component's settings into voices of the shared mixer, holding only their ids. Play owns
 * the single main voice, while PlayOneShot adds voices that each keep their own volume scale. Both
 * register the source with the audio system, whose per-frame RefreshGains call applies later
 * changes to volume, mute, distance or loop. Without a running audio system the calls do nothing
 * or report silence.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace vl {

void AudioSource::Describe(Describer<AudioSource>& d) {
    d.field("clip", &AudioSource::clip);
    d.field("volume", &AudioSource::volume);
    d.field("loop", &AudioSource::loop);
    d.field("mute", &AudioSource::mute);
    d.field("playOnAwake", &AudioSource::playOnAwake);
    d.field("spatialBlend", &AudioSource::spatialBlend);
    d.field("minDistance", &AudioSource::minDistance);
    d.field("maxDistance", &AudioSource::maxDistance);
    d.message("Play", &AudioSource::Play);
    d.message("Stop", &AudioSource::Stop);
}

float AudioSource::Gain(float scale) const {
    // A muted voice still advances at gain 0, so unmuting picks the sound up further on.
    if (mute) return 0;
    float blend = std::clamp(spatialBlend, 0.f, 1.f);
    float spatial = 1;
    if (blend > 0)
        if (AudioSystem* s = AudioSystem::Current())
            spatial = s->SpatialGain(transform()->position(), minDistance, maxDistance);
    // Blends flat and distance gain: volume 0.5, blend 0.5, spatial 0.2 and scale 1 give 0.5 *
    // (0.5 + 0.1) = 0.3.
    return std::clamp(volume, 0.f, 1.f) * scale * (1 - blend + blend * spatial);
}

void AudioSource::Play() {
    AudioSystem* s = AudioSystem::Current();
    if (!s) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource :: Can not play a disabled audio source (" + name() + ")");
        return;
    }
    s->Register(this);
    // The old main voice ends first, even when the clip is now null; one-shots play on.
    if (voice_) s->mixer().Stop(voice_, Time::time);
    voice_ = 0;
    if (!clip) return;
    voice_ = s->mixer().Play(clip, Gain(1), loop, false, name(), Time::time);
}

// Unlike a restart through Play, this ends the one-shots as well.
void AudioSource::Stop() {
    AudioSystem* s = AudioSystem::Current();
    if (!s) return;
    if (voice_) s->mixer().Stop(voice_, Time::time);
    voice_ = 0;
    for (auto& [id, scale] : oneShots_) s->mixer().Stop(id, Time::time);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    AudioMixer* m = AudioSystem::Mixer();
    // voice_ is not cleared when the sound ends by itself. Ids are not reused, so the mixer simply
    // no longer finds it.
    return m && voice_ && m->IsPlaying(voice_);
}

float AudioSource::time() const {
    AudioMixer* m = AudioSystem::Mixer();
    return m && voice_ ? m->Time(voice_) : 0.f;
}

// Needs a main voice: a time set before Play is not remembered.
void AudioSource::SetTime(float seconds) {
    if (AudioMixer* m = AudioSystem::Mixer())
        if (voice_) m->SetTime(voice_, seconds);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
    AudioSystem* s = AudioSystem::Current();
    if (!s || !c) {
        if (!c) Log::Warning("AudioSource :: PlayOneShot was called with a null clip (" + name() + ")");
        return;
    }
    if (!isActiveAndEnabled()) return;
    s->Register(this);
    // The scale is stored beside the id because RefreshGains recomputes the whole gain each frame.
    oneShots_.emplace_back(s->mixer().Play(c, Gain(volumeScale), false, true, name(), Time::time), volumeScale);
}

void AudioSource::GetOutputData(std::vector<float>& samples, int channel) const {
    AudioMixer* m = AudioSystem::Mixer();
    if (!m || !voice_) {
        std::fill(samples.begin(), samples.end(), 0.f);
        return;
    }
    m->OutputData(voice_, samples, channel);
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> c, const Vector3& position, float volume) {
    AudioSystem* s = AudioSystem::Current();
    if (!s || !c) return;
    float v = std::clamp(volume, 0.f, 1.f);
    // The voice belongs to no source, so disabling or destroying one does not end it. The audio
    // system follows its distance instead.
    s->AddPointSound(s->mixer().Play(c, v, false, true, "", Time::time), position, v);
}

void AudioSource::OnEnable() {
    // Registers only; a sound that OnDisable stopped is not restarted here.
    if (AudioSystem* s = AudioSystem::Current()) s->Register(this);
}

void AudioSource::Start() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::RefreshGains() {
    AudioMixer* m = AudioSystem::Mixer();
    if (!m) return;
    if (voice_) {
        m->SetGain(voice_, Gain(1));
        // Clearing `loop` during playback lets the current pass run to its end.
        m->SetLoop(voice_, loop);
    }
    // Ended one-shots are dropped first, so the list does not grow with every sound played.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [&](const auto& o) { return !m->IsPlaying(o.first); }),
                    oneShots_.end());
    for (auto& [id, scale] : oneShots_) m->SetGain(id, Gain(scale));
}

VL_COMPONENT(AudioSource)

}  // namespace vl
