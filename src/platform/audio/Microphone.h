#pragma once
// The default microphone (one shared device). Capture goes into a clip of a
// fixed length at the asked rate, mono; the clip keeps what was captured
// when the capture ends. The real device is SDL's capture device; a test
// (or a headless run) feeds known samples instead, paced by frame time.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace vl {

class Microphone {
public:
    // Capture device names; empty when the machine has none.
    static std::vector<std::string> devices();
    // Starts the device ("" or null for the default) into a new clip of
    // `lengthSec` whole seconds; a running capture ends first. Null on failure.
    static std::shared_ptr<AudioClip> Start(const std::string& deviceName, bool loop, int lengthSec, int frequency);
    static void End(const std::string& deviceName);
    static bool IsRecording(const std::string& deviceName);
    // Frames written so far (wraps when looping).
    static int GetPosition(const std::string& deviceName);

    // Replaces the capture device with these mono samples at `frequency`
    // (its name is "Test microphone"); an empty feed goes back to SDL.
    static void SetFeed(std::vector<float> samples, int frequency);
    static bool SetFeedFromWav(const std::string& path);
    static void ClearFeed();
    // Tests: the machine has no capture device at all (a desktop without a microphone).
    static void SetAbsentForTests(bool absent);

    // Moves captured samples into the clip (the audio system, once per frame).
    static void Pump(float frameSeconds);
};

}  // namespace vl
