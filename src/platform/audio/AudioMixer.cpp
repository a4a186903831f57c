/*
 * Mixes voices into one interleaved float buffer and keeps a record of each sound. Play appends a
 * voice, Render reads it and moves it on, and Update or Stop removes it and files its record.
 * Render only marks a voice finished, so the list changes length outside the mixing loop. One
 * mutex guards the voices, records and settings, because Render may run on the device thread while
 * the game calls the rest.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace vl {

AudioMixer::AudioMixer(int frequency, int channels) : frequency_(frequency), channels_(channels) {}

// The caller must hold mutex_. The pointer goes stale once a voice is added or erased, so it must
// not be kept past the lock.
AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    for (const auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

AudioMixer::VoiceId AudioMixer::Play(std::shared_ptr<AudioClip> clip, float gain, bool loop, bool oneShot,
                                     const std::string& source, double now) {
    // Ids are counted up from 1, which leaves 0 free to mean "no voice".
    if (!clip) return 0;
    std::lock_guard lock(mutex_);
    Voice v;
    v.id = ++next_;
    v.clip = clip;
    v.gain = gain;
    v.loop = loop;
    // A clip that is still loading gets its voice now but stays silent; Update starts it once the
    // clip is ready.
    v.started = clip->ready();
    v.tap.assign(kTapSize, 0.f);
    v.record = {clip->name(), source, now, -1, gain, oneShot};
    voices_.push_back(std::move(v));
    return next_;
}

// An id that has already gone is ignored, so callers may stop a voice that ended by itself.
void AudioMixer::Stop(VoiceId id, double now) {
    std::lock_guard lock(mutex_);
    for (auto it = voices_.begin(); it != voices_.end(); ++it)
        if (it->id == id) {
            Close(*it, now);
            voices_.erase(it);
            return;
        }
}

bool AudioMixer::IsPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    // Also true while the clip loads or the mixer is paused, since neither marks the voice
    // finished.
    return v && !v->finished;
}

float AudioMixer::Time(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    if (!v || !v->clip || v->clip->frequency() <= 0) return 0;
    // Position counts clip frames, so 22050 in a 44100 Hz clip reads as 0.5 s.
    return static_cast<float>(v->position / v->clip->frequency());
}

void AudioMixer::SetTime(VoiceId id, float seconds) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id))
        if (v->clip) v->position = std::clamp<double>(seconds * v->clip->frequency(), 0.0, v->clip->samples());
}

void AudioMixer::SetGain(VoiceId id, float gain) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->gain = gain;
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->loop = loop;
}

std::shared_ptr<AudioClip> AudioMixer::ClipOf(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v ? v->clip : nullptr;
}

void AudioMixer::OutputData(VoiceId id, std::vector<float>& out, int channel) const {
    // The caller's size is kept. A missing voice or another channel gives silence, and a request
    // longer than the tap keeps zeros at its front.
    std::fill(out.begin(), out.end(), 0.f);
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    // One channel is tapped: lip-sync reads the first.
    if (!v || channel != 0 || out.empty()) return;
    size_t n = std::min(out.size(), static_cast<size_t>(kTapSize));
    // tapHead is the next slot to write, so the newest n samples end just before it. With tapHead
    // 100 and n 256, start is 3940: slots 3940 to 4095 give 156 samples, then 0 to 99 give the
    // other 100.
    size_t start = (v->tapHead + kTapSize - n) % kTapSize;
    for (size_t i = 0; i < n; ++i) out[out.size() - n + i] = v->tap[(start + i) % kTapSize];
}

void AudioMixer::SetMasterVolume(float v) {
    std::lock_guard lock(mutex_);
    master_ = std::clamp(v, 0.f, 1.f);
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

void AudioMixer::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

void AudioMixer::Render(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * static_cast<size_t>(channels_), 0.f);
    std::lock_guard lock(mutex_);
    // The buffer is already zeroed, so a pause is heard as silence and every voice keeps its
    // position.
    if (paused_) return;
    for (Voice& v : voices_) {
        if (!v.started || v.finished) continue;
        const AudioClip& c = *v.clip;
        int len = c.samples();
        int cc = c.channels();
        if (len <= 0) {
            v.finished = true;
            continue;
        }
        // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz output moves by 0.5.
        double step = static_cast<double>(c.frequency()) / frequency_;
        for (int f = 0; f < frames; ++f) {
            if (v.position >= len) {
                if (!v.loop) {
                    v.finished = true;
                    break;
                }
                // Keeping the overshoot stops a loop from drifting: 1000.5 in a clip of 1000
                // frames becomes 0.5, not 0.
                v.position = std::fmod(v.position, static_cast<double>(len));
            }
            auto i0 = static_cast<size_t>(v.position);
            // The last frame blends towards frame 0 in a loop and towards itself otherwise, so no
            // read goes past the end.
            size_t i1 = i0 + 1 < static_cast<size_t>(len) ? i0 + 1 : (v.loop ? 0 : i0);
            auto t = static_cast<float>(v.position - static_cast<double>(i0));
            float first = 0;
            for (int ch = 0; ch < channels_; ++ch) {
                // A mono clip feeds every output channel; clip channels beyond the output's are
                // dropped.
                int src = std::min(ch, cc - 1);
                float a = c.SampleAt(i0 * static_cast<size_t>(cc) + static_cast<size_t>(src));
                float b = c.SampleAt(i1 * static_cast<size_t>(cc) + static_cast<size_t>(src));
                float s = (a + (b - a) * t) * v.gain;
                if (ch == 0) first = s;
                out[static_cast<size_t>(f) * static_cast<size_t>(channels_) + static_cast<size_t>(ch)] += s;
            }
            // The tap holds the first channel after the voice's gain but before the master volume.
            v.tap[v.tapHead] = first;
            v.tapHead = (v.tapHead + 1) % kTapSize;
            v.position += step;
        }
    }
    float peak = 0;
    for (size_t i = 0; i < static_cast<size_t>(frames) * static_cast<size_t>(channels_); ++i) {
        // Clamping waits for the full sum: two voices at 0.8 with master 0.5 give 0.8, not 0.5.
        out[i] = std::clamp(out[i] * master_, -1.f, 1.f);
        peak = std::max(peak, std::fabs(out[i]));
    }
    peak_ = peak;
}

void AudioMixer::Advance(double seconds) {
    // The fraction of a frame is carried over: 1/64 s at 44100 Hz is 689.0625 frames, so every
    // sixteenth call mixes 690. The small margin counts 734.9999999 as 735.
    double exact = seconds * frequency_ + advanceCarry_;
    int frames = static_cast<int>(std::floor(exact + 1e-6));
    advanceCarry_ = exact - frames;
    if (frames <= 0) return;
    scratch_.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels_));
    // Render takes the mutex itself, so it must not be held here.
    Render(scratch_.data(), frames);
}

void AudioMixer::Update(double now) {
    std::lock_guard lock(mutex_);
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (!it->started && it->clip->ready()) it->started = true;
        // A clip that failed to load ends its voice here, or it would wait forever; it still
        // leaves a record.
        if (it->clip->loadState() == AudioDataLoadState::Failed) it->finished = true;
        if (it->finished) {
            Close(*it, now);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

// The caller holds mutex_ and erases the voice afterwards. The oldest record is dropped once the
// limit is passed.
void AudioMixer::Close(Voice& v, double now) {
    v.record.end = now;
    records_.push_back(v.record);
    if (records_.size() > kMaxRecords) records_.erase(records_.begin());
}

std::vector<PlayRecord> AudioMixer::records() const {
    std::lock_guard lock(mutex_);
    std::vector<PlayRecord> out = records_;
    for (const auto& v : voices_) out.push_back(v.record);
    return out;
}

void AudioMixer::ClearRecords() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

size_t AudioMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

float AudioMixer::lastPeak() const {
    std::lock_guard lock(mutex_);
    return peak_;
}

}  // namespace vl
