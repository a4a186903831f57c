// The real device paths (SDL2_mixer's output hook, SDL's capture device) on
// SDL's disk driver, which writes the output to a file and reads the
// microphone from one.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/Microphone.h"
#include "platform/core/Log.h"

using namespace vl;

namespace {

// Gives each test its own directory and points SDL's disk driver at files in it. No engine runs
// here, so tests open the device and pump the microphone themselves.
class DiskDriver : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("velloram-disk-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", (dir / "out.raw").c_str(), 1);
        ::setenv("SDL_DISKAUDIOFILEIN", (dir / "in.raw").c_str(), 1);
    }
    void TearDown() override {
        // Capture and output are both closed before the directory is removed, because the driver
        // may still be using the files in it.
        Microphone::End("");
        AudioDevice::Close();
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
        ::unsetenv("SDL_DISKAUDIOFILEIN");
        std::filesystem::remove_all(dir);
    }
    // Reads a whole file as raw floats in the machine's own byte order. Bytes are copied with
    // memcpy, since a char buffer must not be read through a float pointer. A trailing partial
    // float is dropped, and a file that cannot be opened gives an empty vector.
    static std::vector<float> ReadFloats(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<float> out(bytes.size() / sizeof(float));
        std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
        return out;
    }
    std::filesystem::path dir;
};

}  // namespace

TEST_F(DiskDriver, TheMixerFeedsTheDeviceThroughTheOutputHook) {
    AudioMixer mixer(AudioDevice::kFrequency, AudioDevice::kChannels);
    auto clip = AudioClip::Create("level", 44100, 1, 44100);
    clip->SetData(std::vector<float>(44100, 0.5f), 0);
    // The clip's level of 0.5 at volume 0.5 should reach the file as 0.25.
    mixer.Play(clip, 0.5f, true, false, "", 0);
    ASSERT_TRUE(AudioDevice::Open(true, &mixer));
    EXPECT_EQ(AudioDevice::driver(), "disk");
    // The device pulls from the mixer on its own thread, so the test only has to let time pass.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Close comes before the read so that the device has stopped writing to the file.
    AudioDevice::Close();
    auto out = ReadFloats(dir / "out.raw");
    ASSERT_GT(out.size(), 4096u);
    // The device may start a buffer before the hook is in; from the first
    // sound on, every sample is the clip at half volume, on both channels.
    size_t first = 0;
    while (first < out.size() && out[first] == 0.f) ++first;
    // Guards the loop below: if the output were all zeros, first would equal the size and the loop
    // would pass without checking a sample.
    ASSERT_LT(first + 4096, out.size());
    size_t off = 0;
    // Each comparison adds 0 or 1, so one assertion reports the number of wrong samples instead of
    // thousands of failures.
    for (size_t i = first; i < out.size(); ++i) off += std::fabs(out[i] - 0.25f) > 1e-4f;
    EXPECT_EQ(off, 0u);
}

TEST_F(DiskDriver, CaptureReadsTheDeviceIntoTheClip) {
    std::vector<float> fed(8000);
    // A ramp from -0.5 to 0.49 that repeats every 100 samples, so a dropped or swapped sample
    // shows up in the comparison.
    for (size_t i = 0; i < fed.size(); ++i) fed[i] = static_cast<float>(i % 100) / 100.f - 0.5f;
    // The temporary stream closes at the end of this statement, which puts the samples on disk
    // before the capture opens the file.
    std::ofstream(dir / "in.raw", std::ios::binary).write(reinterpret_cast<const char*>(fed.data()),
                                                          static_cast<std::streamsize>(fed.size() * sizeof(float)));
    auto devices = Microphone::devices();
    auto clip = Microphone::Start("", false, 1, 44100);
    ASSERT_TRUE(clip) << SDL_GetError();
    // Waits at least 3 s before giving up. Without an engine, Pump has to be called by hand to
    // move captured samples into the clip.
    for (int i = 0; i < 300 && Microphone::GetPosition("") < 8000; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Microphone::Pump(0.01f);
    }
    ASSERT_GE(Microphone::GetPosition(""), 8000);
    std::vector<float> got(8000);
    clip->GetData(got, 0);
    EXPECT_EQ(got, fed);
    Microphone::End("");
    EXPECT_FALSE(Microphone::IsRecording(""));
}

TEST_F(DiskDriver, AnOutputThatCannotOpenLeavesTheGameSilentWithoutTearingAudioDown) {
    // The disk driver starts, but its output file cannot be made.
    ::setenv("SDL_DISKAUDIOFILE", (dir / "missing" / "out.raw").c_str(), 1);
    // The count below covers the whole history, so earlier lines must go first.
    Log::ClearHistory();
    AudioMixer mixer(AudioDevice::kFrequency, AudioDevice::kChannels);
    EXPECT_FALSE(AudioDevice::Open(true, &mixer));
    EXPECT_FALSE(AudioDevice::isOpen());
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "taking the subsystem down stalls the start: it stays up";
    // The second try also fails, but must not add another message.
    EXPECT_FALSE(AudioDevice::Open(true, &mixer));
    int said = 0;
    for (const auto& line : Log::History()) said += line.text.find("playing silent") != std::string::npos;
    EXPECT_EQ(said, 1) << "the missing output is said once";
}
