/*
 * Turns sound files or bytes into interleaved float clips and lets callers read or write the
 * samples by frame. Loading runs from LoadFile through FromBytes to Decode, which hands WAV to SDL
 * and everything else to SDL2_mixer; both end in ToFloat, and Assign stores the result.
 * LoadFileAsync takes the same path on a detached thread, then moves the result into a clip its
 * caller already holds. The atomic load state is what publishes those fields between threads, so
 * it is set after them and readers check ready() first.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <thread>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/device/Files.h"

namespace vl {
namespace {

// The unsigned char cast matters: std::tolower is undefined for negative values, which bytes above
// 127 give where char is signed.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Only the last dot is cut: "music/theme.v2.ogg" gives "theme.v2".
std::string BaseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string n = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = n.find_last_of('.');
    return dot == std::string::npos ? n : n.substr(0, dot);
}

// Converts a buffer of any SDL format to float, keeping channels and rate.
bool ToFloat(const Uint8* buf, Uint32 len, SDL_AudioFormat format, int channels, int rate, std::vector<float>& out) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS, static_cast<Uint8>(channels), rate) < 0)
        return false;
    // SDL converts in place, so the buffer needs room for the largest intermediate size. 1000
    // bytes of 16-bit sound have len_mult 2: 2000 bytes, then 500 floats.
    std::vector<Uint8> work(static_cast<size_t>(len) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(work.data(), buf, len);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(len);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return false;
    // len_cvt is filled in by SDL_ConvertAudio, which is skipped when the input is already float;
    // the input length counts then.
    int outBytes = cvt.needed ? cvt.len_cvt : static_cast<int>(len);
    out.resize(static_cast<size_t>(outBytes) / sizeof(float));
    std::memcpy(out.data(), work.data(), out.size() * sizeof(float));
    return true;
}

bool DecodeWav(SDL_RWops* rw, std::vector<float>& out, int& channels, int& rate) {
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    // The 1 hands rw to SDL, which closes it on failure too.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) return false;
    bool ok = ToFloat(buf, len, spec.format, spec.channels, spec.freq, out);
    channels = spec.channels;
    rate = spec.freq;
    SDL_FreeWAV(buf);
    return ok;
}

// MP3 and OGG: SDL2_mixer decodes to the output format of the open device.
bool DecodeWithMixer(SDL_RWops* rw, std::vector<float>& out, int& channels, int& rate) {
    if (!AudioDevice::EnsureDecoder()) {
        // The mixer call that would close rw is not reached on this path.
        SDL_RWclose(rw);
        return false;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) return false;
    int freq = 0, ch = 0;
    Uint16 format = 0;
    // The chunk is already in the device's format, so its channels and rate come from the device,
    // not the file: a mono 22050 Hz MP3 arrives as 44100 Hz stereo under the format AudioDevice
    // requests.
    Mix_QuerySpec(&freq, &format, &ch);
    bool ok = ToFloat(chunk->abuf, chunk->alen, format, ch, freq, out);
    channels = ch;
    rate = freq;
    Mix_FreeChunk(chunk);
    return ok;
}

bool Decode(const std::string& bytes, AudioType type, std::vector<float>& out, int& channels, int& rate) {
    // Reads from `bytes` without copying; both decoders finish and close the stream before this
    // returns.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return false;
    if (type == AudioType::WAV) return DecodeWav(rw, out, channels, rate);
    return DecodeWithMixer(rw, out, channels, rate);
}

}  // namespace

const std::initializer_list<const char*>& AudioClip::Extensions() {
    static const std::initializer_list<const char*> exts = {"wav", "ogg", "mp3"};
    return exts;
}

// "Song.MP3" gives MPEG. UNKNOWN is not a refusal: Decode still lets the mixer try such data.
AudioType AudioClip::TypeOfPath(const std::string& path) {
    auto dot = path.find_last_of('.');
    std::string ext = dot == std::string::npos ? "" : Lower(path.substr(dot + 1));
    if (ext == "wav") return AudioType::WAV;
    if (ext == "mp3") return AudioType::MPEG;
    if (ext == "ogg") return AudioType::OGGVORBIS;
    return AudioType::UNKNOWN;
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(const std::string& bytes, AudioType type, const std::string& name) {
    std::vector<float> data;
    int channels = 0, rate = 0;
    if (bytes.empty() || !Decode(bytes, type, data, channels, rate) || channels <= 0 || rate <= 0) {
        Log::Error("AudioClip :: cannot decode " + (name.empty() ? std::string("sound data") : name));
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->SetName(name);
    clip->Assign(std::move(data), channels, rate);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path) {
    std::string bytes;
    if (!Files::ReadBytes(path, bytes)) {
        Log::Error("AudioClip :: cannot read " + path);
        return nullptr;
    }
    return FromBytes(bytes, TypeOfPath(path), BaseName(path));
}

std::shared_ptr<AudioClip> AudioClip::LoadFileAsync(const std::string& pathOrUrl) {
    std::string fromUrl = Files::PathFromFileUrl(pathOrUrl);
    std::string path = fromUrl.empty() ? pathOrUrl : fromUrl;
    auto clip = std::make_shared<AudioClip>();
    clip->SetName(BaseName(path));
    // Set before the thread starts, so that it cannot overwrite the worker's final state.
    clip->SetLoadState(AudioDataLoadState::Loading);
    // The worker holds the clip: a caller that drops it early costs nothing.
    std::thread([clip, path] {
        auto decoded = LoadFile(path);
        if (!decoded) {
            clip->SetLoadState(AudioDataLoadState::Failed);
            return;
        }
        // These writes must stay ahead of the Loaded store: its release pairs with the acquire in
        // loadState(), so a thread that sees Loaded also sees the samples.
        clip->data_ = std::move(decoded->data_);
        clip->channels_ = decoded->channels_;
        clip->frequency_ = decoded->frequency_;
        clip->samples_ = decoded->samples_;
        clip->SetLoadState(AudioDataLoadState::Loaded);
    }).detach();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, int lengthSamples, int channels, int frequency) {
    if (lengthSamples < 0 || channels <= 0 || frequency <= 0) {
        Log::Error("AudioClip :: Create " + name + " needs a length, channels and a frequency above 0");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->SetName(name);
    clip->Assign(std::vector<float>(static_cast<size_t>(lengthSamples) * static_cast<size_t>(channels), 0.f), channels,
                 frequency);
    return clip;
}

void AudioClip::Assign(std::vector<float> data, int channels, int frequency) {
    data_ = std::move(data);
    channels_ = std::max(1, channels);
    frequency_ = std::max(1, frequency);
    // Drops an incomplete last frame: 7 floats in stereo make 3 frames and 6 floats. data_ thus
    // holds exactly samples_ * channels_ values, which the offset arithmetic in SetData relies on.
    samples_ = static_cast<int>(data_.size() / static_cast<size_t>(channels_));
    data_.resize(static_cast<size_t>(samples_) * static_cast<size_t>(channels_));
    SetLoadState(AudioDataLoadState::Loaded);
}

// The caller sizes `out` beforehand. Whatever lies past the end is filled with silence, so an
// offset equal to samples_ succeeds with zeros.
bool AudioClip::GetData(std::vector<float>& out, int offsetSamples) const {
    if (!ready() || offsetSamples < 0 || offsetSamples > samples_) return false;
    size_t start = static_cast<size_t>(offsetSamples) * static_cast<size_t>(channels_);
    for (size_t i = 0; i < out.size(); ++i) out[i] = start + i < data_.size() ? data_[start + i] : 0.f;
    return true;
}

bool AudioClip::SetData(const std::vector<float>& data, int offsetSamples) {
    if (offsetSamples < 0 || offsetSamples > samples_) return false;
    size_t start = static_cast<size_t>(offsetSamples) * static_cast<size_t>(channels_);
    // Never grows the clip: in a 10-frame stereo clip, 10 values at frame 8 start at index 16 and
    // only 4 are written.
    size_t n = std::min(data.size(), data_.size() - start);
    std::copy_n(data.begin(), n, data_.begin() + static_cast<std::ptrdiff_t>(start));
    return true;
}

}  // namespace vl
