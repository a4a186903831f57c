#pragma once
// The sound output: SDL2_mixer on the real device (our mixer feeds it
// through the mixer's music hook), SDL's dummy driver when headless (or the
// driver named in SDL_AUDIODRIVER, such as "disk"). The mixer is also what
// decodes MP3 and OGG, so decoding opens it when nothing has yet.
#include <string>

namespace vl {

class AudioMixer;

class AudioDevice {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;

    // Opens the output; `feed` is pulled by the device's thread when given.
    static bool Open(bool headless, AudioMixer* feed);
    static void Close();
    static bool isOpen();
    // The name of the SDL audio driver in use ("" when closed).
    static std::string driver();
    // Makes sure the mixer's decoders can run (opens the dummy driver if needed).
    static bool EnsureDecoder();
    // Output format of the open device.
    static void Spec(int& frequency, int& channels);
};

}  // namespace vl
