/*
 * Records one capture at a time into a clip, from an SDL device or from an injected feed. The
 * device thread only appends to a pending buffer; Pump, called each frame, takes those samples or
 * paces the feed and passes them to Write, which fills the clip. All methods share one static
 * state. Only the pending buffer is locked, so the public methods belong on a single thread.
 */
#include "platform/audio/Microphone.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/core/Log.h"

namespace vl {
namespace {

constexpr const char* kFeedName = "Test microphone";

struct CaptureState {
    std::mutex mutex;  // guards `incoming` (the device thread writes it)
    std::vector<float> incoming;
    SDL_AudioDeviceID device = 0;
    bool sdlAudioInit = false;
    std::shared_ptr<AudioClip> clip;
    bool recording = false;
    bool loop = false;
    int position = 0;
    // The injected source.
    std::vector<float> feed;
    bool absent = false;
    int feedRate = 0;
    size_t feedRead = 0;
    double feedCarry = 0;
};

// Allocated once and not freed, so the pointer given to the device callback stays valid during
// program exit.
CaptureState& S() {
    static auto* s = new CaptureState();
    return *s;
}

void CaptureCallback(void* user, Uint8* stream, int len) {
    auto& s = *static_cast<CaptureState*>(user);
    const auto* f = reinterpret_cast<const float*>(stream);
    std::lock_guard lock(s.mutex);
    // SDL gives the length in bytes: 4096 bytes are 1024 mono floats.
    s.incoming.insert(s.incoming.end(), f, f + len / static_cast<int>(sizeof(float)));
}

// Can be called repeatedly, as each step clears its own mark. It must not run under the mutex: SDL
// waits for a running callback, which may itself be waiting for that mutex.
void CloseDevice(CaptureState& s) {
    if (s.device) SDL_CloseAudioDevice(s.device);
    s.device = 0;
    if (s.sdlAudioInit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.sdlAudioInit = false;
}

// Writes captured samples into the clip, stopping at its end unless looping.
void Write(CaptureState& s, const std::vector<float>& samples) {
    if (!s.clip || !s.recording) return;
    int len = s.clip->samples();
    size_t i = 0;
    while (i < samples.size() && s.recording) {
        // Room stays above zero, because reaching the end either resets the position or stops the
        // recording. In a looping clip of 1000 frames at position 900, 250 samples fill the last
        // 100 frames and then the first 150.
        int room = len - s.position;
        size_t n = std::min(samples.size() - i, static_cast<size_t>(room));
        s.clip->SetData(std::vector<float>(samples.begin() + static_cast<std::ptrdiff_t>(i),
                                           samples.begin() + static_cast<std::ptrdiff_t>(i + n)),
                        s.position);
        s.position += static_cast<int>(n);
        i += n;
        if (s.position >= len) {
            if (s.loop) {
                s.position = 0;
            } else {
                // The leftover samples are dropped, and the position stays at the clip's length.
                s.recording = false;
                CloseDevice(s);
            }
        }
    }
}

}  // namespace

std::vector<std::string> Microphone::devices() {
    auto& s = S();
    if (s.absent) return {};
    if (!s.feed.empty()) return {kFeedName};
    std::vector<std::string> out;
    // Audio is started just for the listing when it was not running, and shut down again below to
    // match.
    bool init = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    if (!init && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return out;
    int n = SDL_GetNumAudioDevices(1);
    for (int i = 0; i < n; ++i)
        if (const char* name = SDL_GetAudioDeviceName(i, 1)) out.emplace_back(name);
    if (!init) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return out;
}

std::shared_ptr<AudioClip> Microphone::Start(const std::string& deviceName, bool loop, int lengthSec, int frequency) {
    auto& s = S();
    // The running capture ends even when the checks below make this call fail.
    End(deviceName);
    if (s.absent) return nullptr;
    if (lengthSec <= 0 || frequency <= 0) {
        Log::Error("Microphone :: Start needs a length and a frequency above 0");
        return nullptr;
    }
    auto clip = AudioClip::Create("Microphone", lengthSec * frequency, 1, frequency);
    if (s.feed.empty()) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Error(std::string("Microphone :: no audio (") + SDL_GetError() + ")");
            return nullptr;
        }
        // Set straight after the start-up succeeds, so CloseDevice undoes it if opening the device
        // fails.
        s.sdlAudioInit = true;
        SDL_AudioSpec want{}, have{};
        want.freq = frequency;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = 1024;
        want.callback = CaptureCallback;
        want.userdata = &s;
        const char* name = deviceName.empty() ? nullptr : deviceName.c_str();
        // The 0 allows no format changes, so SDL converts and the callback gets mono floats at the
        // asked rate.
        s.device = SDL_OpenAudioDevice(name, 1, &want, &have, 0);
        if (!s.device) {
            Log::Error(std::string("Microphone :: cannot open the capture device (") + SDL_GetError() + ")");
            CloseDevice(s);
            return nullptr;
        }
        {
            std::lock_guard lock(s.mutex);
            // Drops samples left from an earlier capture. The device opens paused, so none of the
            // new ones are lost.
            s.incoming.clear();
        }
        // Not under our lock: the device thread takes SDL's lock, then ours.
        SDL_PauseAudioDevice(s.device, 0);
    } else {
        // Each capture hears the feed from its beginning.
        s.feedRead = 0;
        s.feedCarry = 0;
    }
    s.clip = clip;
    s.loop = loop;
    s.position = 0;
    s.recording = true;
    return clip;
}

void Microphone::End(const std::string&) {
    auto& s = S();
    // Moves samples still pending from the device into the clip before it closes. For a feed, zero
    // seconds add nothing.
    if (s.recording) Pump(0);
    s.recording = false;
    CloseDevice(s);
}

bool Microphone::IsRecording(const std::string&) { return S().recording; }

int Microphone::GetPosition(const std::string&) { return S().position; }

void Microphone::SetFeed(std::vector<float> samples, int frequency) {
    auto& s = S();
    s.feed = std::move(samples);
    s.feedRate = frequency;
    s.feedRead = 0;
}

bool Microphone::SetFeedFromWav(const std::string& path) {
    auto clip = AudioClip::LoadFile(path);
    if (!clip) return false;
    std::vector<float> all(clip->dataSize());
    clip->GetData(all, 0);
    std::vector<float> mono(static_cast<size_t>(clip->samples()));
    // Takes the first channel of each frame: in a stereo file, samples 0, 2, 4 and so on.
    for (size_t f = 0; f < mono.size(); ++f) mono[f] = all[f * static_cast<size_t>(clip->channels())];
    SetFeed(std::move(mono), clip->frequency());
    return true;
}

void Microphone::ClearFeed() {
    // Ending comes first because Pump picks its source by whether the feed is empty.
    End("");
    SetFeed({}, 0);
}

void Microphone::Pump(float frameSeconds) {
    auto& s = S();
    if (!s.recording) return;
    std::vector<float> got;
    if (!s.feed.empty()) {
        // The feed plays at its own rate into a clip of the asked rate; the
        // game asks 44100 Hz and fixtures are recorded at it, so no resampling.
        double exact = frameSeconds * s.clip->frequency() + s.feedCarry;
        auto n = static_cast<size_t>(std::floor(exact));
        // Carries the fraction: 1/32 s at 44100 Hz is 1378.125 samples, so every eighth call
        // yields 1379.
        s.feedCarry = exact - static_cast<double>(n);
        // After the feed runs out, silence follows, so the recording keeps its pace and a clip
        // that does not loop still fills up.
        for (size_t i = 0; i < n; ++i) got.push_back(s.feedRead < s.feed.size() ? s.feed[s.feedRead++] : 0.f);
    } else {
        std::lock_guard lock(s.mutex);
        // Swapping keeps the lock short and releases it before Write, which may close the device.
        got.swap(s.incoming);
    }
    Write(s, got);
}

void Microphone::SetAbsentForTests(bool absent) { S().absent = absent; }

}  // namespace vl
