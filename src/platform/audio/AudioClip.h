#pragma once
// Decoded sound: float samples in -1..1, interleaved by channel. A clip can
// exist before its samples do (a file still decoding on a worker, a
// recording being captured): `loadState` tells which, and a source asked to
// play a clip that is not ready starts it once it is.
#include <atomic>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/scene/Asset.h"

namespace vl {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

// The containers the game tells apart by file ending.
enum class AudioType { UNKNOWN, WAV, MPEG, OGGVORBIS };

class AudioClip : public Asset {
public:
    static const std::initializer_list<const char*>& Extensions();
    // Decodes now; null (and a logged error) when the file is not a sound.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path);
    // Returns at once with a clip in the Loading state, decoded on a worker
    // thread; takes a path or a "file://" address.
    static std::shared_ptr<AudioClip> LoadFileAsync(const std::string& pathOrUrl);
    // Decodes bytes of a file (a download); `type` picks the decoder.
    static std::shared_ptr<AudioClip> FromBytes(const std::string& bytes, AudioType type, const std::string& name = "");
    // A silent clip of `lengthSamples` frames, ready at once.
    static std::shared_ptr<AudioClip> Create(const std::string& name, int lengthSamples, int channels, int frequency);
    static AudioType TypeOfPath(const std::string& path);

    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Frames: samples of one channel.
    int samples() const { return samples_; }
    float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / static_cast<float>(frequency_) : 0.f; }

    AudioDataLoadState loadState() const { return state_.load(std::memory_order_acquire); }
    bool ready() const { return loadState() == AudioDataLoadState::Loaded; }
    // For tests and producers that fill a clip later.
    void SetLoadState(AudioDataLoadState s) { state_.store(s, std::memory_order_release); }

    // Copies interleaved samples starting at frame `offsetSamples` into
    // `out` (its size says how many); false when the clip has no data.
    bool GetData(std::vector<float>& out, int offsetSamples) const;
    bool SetData(const std::vector<float>& data, int offsetSamples);
    // Replaces everything (decoders, trims); the clip becomes ready.
    void Assign(std::vector<float> data, int channels, int frequency);

    // Interleaved sample i without bounds checks beyond the data size (mixing).
    float SampleAt(size_t index) const { return index < data_.size() ? data_[index] : 0.f; }
    size_t dataSize() const { return data_.size(); }

private:
    std::vector<float> data_;
    int channels_ = 1;
    int frequency_ = 44100;
    int samples_ = 0;
    std::atomic<AudioDataLoadState> state_{AudioDataLoadState::Unloaded};
};

}  // namespace vl
