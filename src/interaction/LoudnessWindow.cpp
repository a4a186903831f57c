/*
 * Follows whether a voice grows louder and moves a mouth offset accordingly. Listen adds one root
 * mean square per call and compares the sums of successive windows; Move reads the resulting
 * speakUp.
 */
#include "interaction/LoudnessWindow.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"

void LoudnessWindow::Prepare() { mSamples.assign(static_cast<size_t>(std::max(mNumSamples, 1)), 0.f); }

void LoudnessWindow::Listen(const vl::AudioSource& source, float deltaTime) {
    if (mSamples.empty()) Prepare();
    source.GetOutputData(mSamples, 0);
    double sum = 0;
    for (float s : mSamples) sum += static_cast<double>(s) * s;
    soundBuffer += static_cast<float>(std::sqrt(sum / static_cast<double>(mSamples.size())));
    // Time is added below, so the call after the one that passes 0.1 s closes the window, its own
    // loudness included.
    if (timeBuffer > 0.1f) {
        speakUp = soundBuffer > previousSoundBuffer;
        previousSoundBuffer = soundBuffer;
        soundBuffer = 0;
        timeBuffer = 0;
    }
    timeBuffer += deltaTime;
}

float LoudnessWindow::Move(float offset, float speed, float deltaTime, float max) const {
    offset += (speakUp ? 1.f : -1.f) * speed * deltaTime;
    return std::clamp(offset, 0.f, std::max(max, 0.f));
}
