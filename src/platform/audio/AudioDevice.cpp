#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <mutex>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

namespace vl {
namespace {

std::recursive_mutex gMutex;
bool gOpen = false;
bool gHooked = false;
bool gDecoderOnly = false;
// The subsystem is up on a driver whose output could not be opened.
bool gSilent = false;
bool gSilentLogged = false;

void HookCallback(void* user, Uint8* stream, int len) {
    auto* mixer = static_cast<AudioMixer*>(user);
    int frames = len / static_cast<int>(sizeof(float) * AudioDevice::kChannels);
    mixer->Render(reinterpret_cast<float*>(stream), frames);
}

bool OpenLocked(bool headless) {
    if (headless) {
        const char* env = std::getenv("SDL_AUDIODRIVER");
        if (!env || !*env) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (gSilent) {
        // A decoder needs an open device: over to the dummy driver, only now that one is needed.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gSilent = false;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("AudioDevice :: no audio (") + SDL_GetError() + ")");
        return false;
    }
    // Float stereo at 44100 Hz whatever the hardware does: SDL converts.
    if (Mix_OpenAudioDevice(AudioDevice::kFrequency, AUDIO_F32SYS, AudioDevice::kChannels, 1024, nullptr, 0) != 0) {
        // Kept up: taking the subsystem down waits on SDL's device-watching thread, and the
        // window would stay empty meanwhile. The game runs silent; said once.
        if (!gSilentLogged) Log::Error(std::string("AudioDevice :: cannot open the output (") + Mix_GetError() + "), playing silent");
        gSilentLogged = true;
        gSilent = true;
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    gOpen = true;
    return true;
}

}  // namespace

bool AudioDevice::Open(bool headless, AudioMixer* feed) {
    std::lock_guard lock(gMutex);
    if (gOpen && gDecoderOnly) {
        // A decode-only open from earlier: reopen as the real output.
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gOpen = false;
        gDecoderOnly = false;
    }
    if (!gOpen && !OpenLocked(headless)) return false;
    if (feed) {
        Mix_HookMusic(HookCallback, feed);
        gHooked = true;
    }
    return true;
}

void AudioDevice::Close() {
    std::lock_guard lock(gMutex);
    if (!gOpen) return;
    if (gHooked) Mix_HookMusic(nullptr, nullptr);
    gHooked = false;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOpen = false;
    gDecoderOnly = false;
}

bool AudioDevice::isOpen() {
    std::lock_guard lock(gMutex);
    return gOpen;
}

std::string AudioDevice::driver() {
    std::lock_guard lock(gMutex);
    const char* d = gOpen ? SDL_GetCurrentAudioDriver() : nullptr;
    return d ? d : "";
}

bool AudioDevice::EnsureDecoder() {
    std::lock_guard lock(gMutex);
    if (gOpen) return true;
    if (!OpenLocked(true)) return false;
    gDecoderOnly = true;
    return true;
}

void AudioDevice::Spec(int& frequency, int& channels) {
    Uint16 format = 0;
    frequency = kFrequency;
    channels = kChannels;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
        frequency = kFrequency;
        channels = kChannels;
    }
}

}  // namespace vl
