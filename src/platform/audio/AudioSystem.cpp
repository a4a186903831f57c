/*
 * Ties the mixer to the engine's frame. Sources and point sounds get new gains after the late
 * update, and at the end of the frame the mixer is advanced, if no device pulls it, and its ended
 * voices are closed. Captured microphone samples are moved in the input step. Other audio code
 * reaches the running instance through Current and Mixer, which give null when there is no engine.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Microphone.h"
#include "platform/app/CommandLine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace vl {
namespace {
CommandLineFlag gMicrophoneFlag("microphone", 1, "FILE  the capture device hears the WAV FILE (a headless run has none of its own)");
}  // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
    mixer_ = std::make_unique<AudioMixer>(AudioDevice::kFrequency, AudioDevice::kChannels);
    mixer_->SetMasterVolume(AudioListener::volume());
    // Headless the device is opened too (start-up cost, decoders), but the
    // mixer follows game time instead of the device's clock.
    realDevice_ = AudioDevice::Open(engine.headless(), engine.headless() ? nullptr : mixer_.get()) && !engine.headless();
    auto mic = engine.options().flags.find("microphone");
    if (mic != engine.options().flags.end() && !mic->second.empty()) {
        // When the flag is given more than once, the last file is used.
        if (Microphone::SetFeedFromWav(mic->second.back())) Log::Info("Microphone :: hearing " + mic->second.back());
        else Log::Error("Microphone :: cannot read the WAV " + mic->second.back());
    }
}

AudioSystem::~AudioSystem() {
    Microphone::End("");
    if (engine_.options().flags.count("microphone")) Microphone::ClearFeed();
    // The device was handed a pointer to the mixer, so it must be closed before mixer_ is
    // destroyed with the members.
    AudioDevice::Close();
}

AudioSystem* AudioSystem::Current() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetSystem<AudioSystem>() : nullptr;
}

AudioMixer* AudioSystem::Mixer() {
    AudioSystem* s = Current();
    return s ? s->mixer_.get() : nullptr;
}

// Sources register on enable and again on every play, so repeats are ignored.
void AudioSystem::Register(AudioSource* s) {
    for (auto& r : sources_)
        if (r.get() == s) return;
    sources_.emplace_back(s);
}

void AudioSystem::AddPointSound(AudioMixer::VoiceId id, const Vector3& position, float volume) {
    points_.push_back({id, position, volume});
    // Applies the distance now instead of leaving the sound at full volume until the next gain
    // refresh.
    mixer_->SetGain(id, volume * SpatialGain(position, 1, 500));
}

float AudioSystem::SpatialGain(const Vector3& position, float minDistance, float maxDistance) const {
    AudioListener* l = AudioListener::Main();
    if (!l) return 1;
    float d = Vector3::Distance(position, l->transform()->position());
    // The floor keeps the division above zero, and the cap below cannot fall under it. With
    // minimum 2, a distance of 10 gives 0.2; with 1 and 500, the gain stays at 0.002 from 500
    // outwards.
    float minD = std::max(minDistance, 1e-3f);
    d = std::min(d, std::max(maxDistance, minD));
    // Logarithmic roll-off: full volume inside minDistance, then minDistance / d.
    return d <= minD ? 1.f : minD / d;
}

// Either reason holds the sound, so lifting one does not resume it while the other stands.
void AudioSystem::ApplyPause() { mixer_->SetPaused(enginePaused_ || AudioListener::pause()); }

void AudioSystem::OnInput() { Microphone::Pump(Time::unscaledDeltaTime); }

void AudioSystem::OnAfterLateUpdate() {
    // Destroyed sources leave null references, which must go before the loop calls through them.
    sources_.erase(std::remove_if(sources_.begin(), sources_.end(), [](const Ref<AudioSource>& r) { return !r; }),
                   sources_.end());
    for (auto& r : sources_) r->RefreshGains();
    points_.erase(std::remove_if(points_.begin(), points_.end(),
                                 [&](const PointSound& p) { return !mixer_->IsPlaying(p.id); }),
                  points_.end());
    for (auto& p : points_) mixer_->SetGain(p.id, p.volume * SpatialGain(p.position, 1, 500));
}

void AudioSystem::OnEndOfFrame() {
    // Mixing comes before Update, so a voice that ends in this frame's audio is also closed in
    // this frame.
    if (!realDevice_) mixer_->Advance(Time::deltaTime);
    mixer_->Update(Time::time);
}

void AudioSystem::OnPause(bool paused) {
    enginePaused_ = paused;
    ApplyPause();
}

double AudioSystem::SecondsUntilWork() const {
    // A voice still waiting for its clip counts too, since only Update can start it.
    return mixer_->voiceCount() > 0 || Microphone::IsRecording("") ? 0 : kNoWork;
}

VL_ENGINE_SYSTEM(AudioSystem, 400)

}  // namespace vl
