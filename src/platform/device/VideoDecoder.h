#pragma once
// Reads a movie file with FFmpeg's libraries (opened at run time): its length, its pictures one
// after another as RGBA, and its whole sound track as float stereo at
// 44100 Hz. Without FFmpeg in the build it opens nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vl {

class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // True once FFmpeg's libraries are loaded (the first call loads them, or
    // waits for Preload's thread).
    static bool available();
    // Starts loading the libraries on a thread of their own, so a movie shown
    // at boot does not wait for them and the program starts without them.
    static void Preload();
    bool Open(const std::string& path);
    double duration() const;
    int width() const;
    int height() const;
    // The next picture (RGBA rows from the top) and its time in seconds; false at the end.
    bool NextFrame(std::vector<std::uint8_t>& rgba, double& seconds);
    // The sound track, interleaved stereo floats at 44100 Hz (empty without sound).
    std::vector<float> DecodeAudio();

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace vl
