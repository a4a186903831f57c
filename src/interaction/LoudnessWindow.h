#pragma once
// How the lip-sync components hear a voice: the loudness of the latest
// output samples of a source, summed over windows of a tenth of a second,
// and whether it rose from one window to the next.
#include <vector>

namespace vl {
class AudioSource;
}

class LoudnessWindow {
public:
    int mNumSamples = 1024;
    // Made once, when the component starts.
    std::vector<float> mSamples;
    // The loudness is rising.
    bool speakUp = false;
    float previousSoundBuffer = 0;
    float soundBuffer = 0;
    float timeBuffer = 0;

    void Prepare();
    // One frame of `source` playing, `deltaTime` long.
    void Listen(const vl::AudioSource& source, float deltaTime);
    // The mouth offset moved by `speed` × `deltaTime` toward the loudness, kept in [0, max].
    float Move(float offset, float speed, float deltaTime, float max) const;
};
