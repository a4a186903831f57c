#pragma once
// Our mixer: every playing sound is a voice reading its clip at the output
// rate. On the real device SDL2_mixer's thread pulls Render(); headless, the
// engine advances it by each frame's game time, so the same mixing runs and a
// test can read which clips played, when, and for how long.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vl {

class AudioClip;

struct PlayRecord {
    std::string clip;
    // The object whose source played it ("" for a sound at a point).
    std::string source;
    double start = 0;
    // Game time when it ended or was stopped; -1 while it plays.
    double end = -1;
    float volume = 1;
    bool oneShot = false;
    double duration() const { return end < 0 ? -1 : end - start; }
};

class AudioMixer {
public:
    using VoiceId = std::uint64_t;
    static constexpr int kTapSize = 4096;
    static constexpr size_t kMaxRecords = 1024;

    AudioMixer(int frequency, int channels);

    VoiceId Play(std::shared_ptr<AudioClip> clip, float gain, bool loop, bool oneShot, const std::string& source,
                 double now);
    void Stop(VoiceId id, double now);
    bool IsPlaying(VoiceId id) const;
    // Seconds into the clip.
    float Time(VoiceId id) const;
    void SetTime(VoiceId id, float seconds);
    void SetGain(VoiceId id, float gain);
    void SetLoop(VoiceId id, bool loop);
    // The clip a voice plays (null when it is gone).
    std::shared_ptr<AudioClip> ClipOf(VoiceId id) const;

    // Latest output samples of one channel of a voice (gain applied), oldest first.
    void OutputData(VoiceId id, std::vector<float>& out, int channel) const;

    void SetMasterVolume(float v);
    float masterVolume() const;
    void SetPaused(bool paused);

    // Fills `frames` interleaved frames (the device thread, or Advance).
    void Render(float* out, int frames);
    // Headless: mixes `seconds` of output, as the device would have pulled it.
    void Advance(double seconds);
    // Main thread, once per frame: starts voices whose clip became ready,
    // closes the records of voices that ended.
    void Update(double now);

    // Ended sounds, then the ones still playing.
    std::vector<PlayRecord> records() const;
    void ClearRecords();
    size_t voiceCount() const;
    // Peak of the last Render (for tests of the global volume).
    float lastPeak() const;
    int frequency() const { return frequency_; }

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<AudioClip> clip;
        double position = 0;  // frames of the clip
        float gain = 1;
        bool loop = false;
        bool started = false;  // false while the clip is still loading
        bool finished = false;
        PlayRecord record;
        std::vector<float> tap;
        size_t tapHead = 0;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;

    mutable std::mutex mutex_;
    int frequency_;
    int channels_;
    float master_ = 1;
    bool paused_ = false;
    float peak_ = 0;
    double advanceCarry_ = 0;
    VoiceId next_ = 0;
    std::vector<Voice> voices_;
    void Close(Voice& v, double now);
    // Ended sounds, the latest kMaxRecords.
    std::vector<PlayRecord> records_;
    std::vector<float> scratch_;
};

}  // namespace vl
