/*
 * Exercises sound from decoding to mixed output and recording, without a real device. Clips come
 * from fixture files or are built in memory, sources play them as the engine is stepped, and the
 * results are read from the source, from the mixer's peak and play records, or from the recorded
 * clip. Expected values follow from game time, because stepping the engine moves playback and the
 * fed microphone forward. Microphone feed and listener volume are static state shared by the
 * tests, so the fixture restores them.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Microphone.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/scene/Resources.h"
#include "support/EngineFixture.h"

using namespace vl;

namespace {

const std::string kSounds = std::string(VELLORAM_TEST_FIXTURES) + "/assets/senses/";

// A mono clip whose first half is a loud square wave and second half a quiet one.
std::shared_ptr<AudioClip> TwoLevelClip(float seconds, float loud, float quiet) {
    int n = static_cast<int>(seconds * 44100);
    auto clip = AudioClip::Create("two-level", n, 1, 44100);
    std::vector<float> data(static_cast<size_t>(n));
    // The sign flips every 50 samples, a 441 Hz wave at 44100. As the magnitude is constant within
    // each half, both the RMS and the peak there equal the given level, which lets tests compare
    // them directly.
    for (int i = 0; i < n; ++i) data[i] = ((i / 50) % 2 ? 1.f : -1.f) * (i < n / 2 ? loud : quiet);
    clip->SetData(data, 0);
    return clip;
}

// Sums in double to keep precision over long clips. An empty vector would divide zero by zero, so
// callers pass at least one sample.
float Rms(const std::vector<float>& v) {
    double s = 0;
    for (float x : v) s += double(x) * x;
    return static_cast<float>(std::sqrt(s / v.size()));
}

}  // namespace

class Audio : public EngineTest {
protected:
    void TearDown() override {
        // Feed and volume are reset before the engine goes down; left alone, they would carry over
        // into the next test.
        Microphone::ClearFeed();
        AudioListener::SetVolume(1);
        EngineTest::TearDown();
    }
    AudioMixer& mixer() { return *AudioSystem::Mixer(); }
};

TEST_F(Audio, DecodesWavMp3AndOgg) {
    struct Case { const char* file; int channels; float minLength, maxLength; };
    // The WAV must be exactly 0.5 s long, but the lossy formats get a range because their encoders
    // can pad or trim the ends.
    for (const Case& c : {Case{"tone.wav", 1, 0.5f, 0.5f}, Case{"tone.mp3", 2, 0.45f, 0.6f}, Case{"tone.ogg", 2, 0.45f, 0.6f}}) {
        auto clip = AudioClip::LoadFile(kSounds + c.file);
        ASSERT_TRUE(clip) << c.file;
        EXPECT_TRUE(clip->ready()) << c.file;
        EXPECT_EQ(clip->name(), "tone");
        EXPECT_EQ(clip->channels(), c.channels) << c.file;
        EXPECT_EQ(clip->frequency(), 44100) << c.file;
        EXPECT_GE(clip->length(), c.minLength - 1e-4f) << c.file;
        EXPECT_LE(clip->length(), c.maxLength + 1e-4f) << c.file;
        std::vector<float> all(clip->dataSize());
        ASSERT_TRUE(clip->GetData(all, 0));
        EXPECT_GT(Rms(all), 0.05f) << c.file << " decodes to silence";
    }
    // The WAV's samples are exact: 16-bit PCM of a 440 Hz sine at 1/8 amplitude.
    auto wav = AudioClip::LoadFile(kSounds + "tone.wav");
    // The vector's size sets how many samples are read. Sample 25 is 440 * 25 / 44100 = 0.249 of a
    // period, close to the sine's peak, so the expected value is about 0.125.
    std::vector<float> s(1);
    wav->GetData(s, 25);
    EXPECT_NEAR(s[0], 0.125f * std::sin(2 * kPi * 440 * 25 / 44100.f), 2e-3f);
    EXPECT_EQ(AudioClip::LoadFile(kSounds + "../scenes/nothing.wav"), nullptr);
    EXPECT_EQ(AudioClip::FromBytes("not a sound", AudioType::WAV, "junk"), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "AudioClip :: cannot decode junk"));
}

TEST_F(Audio, ClipsLoadByKeyAndAsync) {
    auto byKey = Resources::Load<AudioClip>("senses/tone");
    ASSERT_TRUE(byKey);
    EXPECT_EQ(byKey->samples(), 22050);
    auto async = AudioClip::LoadFileAsync("file://" + kSounds + "tone.mp3");
    // Polls for about a second at least, with no engine step, so loading has to finish without the
    // frame loop.
    for (int i = 0; i < 500 && !async->ready(); ++i) SDL_Delay(2);
    EXPECT_TRUE(async->ready());
    auto bad = AudioClip::LoadFileAsync(kSounds + "missing.mp3");
    // Waits for the state to leave Loading instead of for ready(), which would not tell a failure
    // from a load still under way.
    for (int i = 0; i < 500 && bad->loadState() == AudioDataLoadState::Loading; ++i) SDL_Delay(2);
    EXPECT_EQ(bad->loadState(), AudioDataLoadState::Failed);
}

TEST_F(Audio, SourcePlaysForTheClipsLengthOfGameTime) {
    auto* go = GameObject::Create("Speaker");
    auto* src = go->AddComponent<AudioSource>();
    src->clip = TwoLevelClip(1.8f, 0.5f, 0.5f);
    engine->Step();
    double started = Time::time;
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    engine->StepSeconds(1.0);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 1.0f, 0.02f);
    // Brings the total to 1.78 s, just short of the clip's 1.8 s; the next 0.04 s goes past it to
    // 1.82 s.
    engine->StepSeconds(0.78);
    EXPECT_TRUE(src->isPlaying()) << "at " << Time::time - started;
    engine->StepSeconds(0.04);
    EXPECT_FALSE(src->isPlaying()) << "at " << Time::time - started;
    auto rec = mixer().records();
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].clip, "two-level");
    EXPECT_EQ(rec[0].source, "Speaker");
    // The end is noticed on a frame, so the recorded duration may be off by up to one frame of
    // 1/60 s.
    EXPECT_NEAR(rec[0].duration(), 1.8, 1.0 / 60 + 1e-6);

    // A looping source goes on; Stop ends it at once.
    src->loop = true;
    src->Play();
    // Longer than the 1.8 s clip, so the source must have wrapped to be still playing.
    engine->StepSeconds(2.5);
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(Audio, OutputSamplesFollowTheClipsLoudness) {
    auto* src = GameObject::Create("Talker")->AddComponent<AudioSource>();
    src->clip = TwoLevelClip(1.0f, 0.8f, 0.1f);
    src->Play();
    // 1024 samples are about 23 ms, short enough that none of the reads below spans the change of
    // level at 0.5 s.
    std::vector<float> out(1024);
    engine->StepSeconds(0.25);
    src->GetOutputData(out, 0);
    EXPECT_NEAR(Rms(out), 0.8f, 0.02f);
    src->volume = 0.5f;
    // Now at 0.35 s, still in the loud half: 0.8 * 0.5 = 0.4. The next step reaches 0.65 s in the
    // quiet half, where 0.1 * 0.5 = 0.05.
    engine->StepSeconds(0.1);
    src->GetOutputData(out, 0);
    EXPECT_NEAR(Rms(out), 0.4f, 0.02f) << "the tap reads the source's output, volume included";
    engine->StepSeconds(0.3);
    src->GetOutputData(out, 0);
    EXPECT_NEAR(Rms(out), 0.05f, 0.01f);
    src->Stop();
    // The buffer still holds the earlier samples, so a stopped source has to overwrite it with
    // zeros.
    src->GetOutputData(out, 0);
    EXPECT_EQ(Rms(out), 0.f);
}

TEST_F(Audio, OneShotsAtAPointFollowTheListenerAndGlobalVolume) {
    auto* cam = GameObject::Create("Main Camera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<AudioListener>();
    auto clip = TwoLevelClip(0.5f, 1.f, 1.f);

    struct Case { Vector3 at; float volume, master, peak; };
    // The clip peaks at 1, so the mixer's peak is the gain itself. At the listener it is the
    // volume, 0.4; ten units away it falls to 1/10; with the master at 0 nothing is heard.
    for (const Case& c : {Case{{0, 0, -10}, 0.4f, 1, 0.4f}, Case{{0, 0, 0}, 1.f, 1, 0.1f}, Case{{0, 0, -10}, 1.f, 0, 0.f}}) {
        AudioListener::SetVolume(c.master);
        AudioSource::PlayClipAtPoint(clip, c.at, c.volume);
        engine->StepSeconds(0.1);
        EXPECT_NEAR(mixer().lastPeak(), c.peak, 1e-3f) << c.at.z << " " << c.volume << " " << c.master;
        // 0.6 s in all outlasts the 0.5 s clip, so each voice is gone before the next case plays.
        engine->StepSeconds(0.5);
        EXPECT_EQ(mixer().voiceCount(), 0u);
    }
    auto rec = mixer().records();
    // The shot played at master volume 0 is recorded too.
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_TRUE(rec[0].oneShot);
    EXPECT_FLOAT_EQ(rec[0].volume, 0.4f);

    // A placed source fades beyond its minimum distance, as much as it is placed.
    AudioListener::SetVolume(1);
    auto* far = GameObject::Create("far");
    far->transform()->SetPosition({0, 0, 0});
    auto* src = far->AddComponent<AudioSource>();
    src->clip = clip;
    src->loop = true;
    src->minDistance = 5;
    struct Blend { float blend, peak; };
    // The listener is 10 away and the minimum distance is 5, so full blend gives 5 / 10 = 0.5.
    // Half blend lies midway between that and the unplaced 1, at 0.75.
    for (const Blend& b : {Blend{1, 0.5f}, Blend{0.5f, 0.75f}, Blend{0, 1}}) {
        src->spatialBlend = b.blend;
        // The loop from the previous pass is still running. Play replaces it; two voices at once
        // would add up to a higher peak.
        src->Play();
        engine->StepSeconds(0.1);
        EXPECT_NEAR(mixer().lastPeak(), b.peak, 1e-3f) << b.blend;
    }
}

TEST_F(Audio, PlayWaitsForAClipStillLoadingAndADisabledSourceIsSilent) {
    auto* src = GameObject::Create("Late")->AddComponent<AudioSource>();
    auto clip = TwoLevelClip(0.5f, 0.5f, 0.5f);
    clip->SetLoadState(AudioDataLoadState::Loading);
    src->clip = clip;
    src->Play();
    engine->StepFrames(5);
    // A source waiting for its clip already counts as playing, though its time stays at 0 until
    // the clip is loaded.
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.f);
    clip->SetLoadState(AudioDataLoadState::Loaded);
    engine->StepSeconds(0.25);
    EXPECT_NEAR(src->time(), 0.25f, 0.03f);

    // Paused, the app's sounds hold their place.
    engine->SetPaused(true);
    float held = src->time();
    engine->StepFrames(10);
    EXPECT_FLOAT_EQ(src->time(), held);
    engine->SetPaused(false);
    engine->StepSeconds(0.1);
    EXPECT_NEAR(src->time(), held + 0.1f, 0.03f);

    src->SetEnabled(false);
    EXPECT_FALSE(src->isPlaying()) << "disabling stops the source";
    // Play on a disabled source is refused with a warning, so it does not start later by itself.
    src->Play();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "disabled audio source"));
}

TEST_F(Audio, RecordingFromAFedWavEqualsTheWav) {
    ASSERT_TRUE(Microphone::SetFeedFromWav(kSounds + "tone.wav"));
    EXPECT_EQ(Microphone::devices(), std::vector<std::string>{"Test microphone"});
    auto clip = Microphone::Start("", false, 1, 44100);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 44100);
    engine->StepSeconds(0.5);
    EXPECT_TRUE(Microphone::IsRecording(""));
    // 800 samples is a little over one frame's worth, 44100 / 60 = 735.
    EXPECT_NEAR(Microphone::GetPosition(""), 22050, 800);
    engine->StepSeconds(0.6);
    EXPECT_FALSE(Microphone::IsRecording("")) << "a capture without loop stops when its clip is full";
    EXPECT_EQ(Microphone::GetPosition(""), 44100);

    auto wav = AudioClip::LoadFile(kSounds + "tone.wav");
    std::vector<float> want(22050), got(22050), tail(100);
    wav->GetData(want, 0);
    clip->GetData(got, 0);
    EXPECT_EQ(got, want);
    // The feed holds only 22050 samples, so offset 30000 lies past its end, where the recording
    // must be silent.
    clip->GetData(tail, 30000);
    EXPECT_EQ(Rms(tail), 0.f);

    // Ending early keeps what was captured.
    auto second = Microphone::Start("", false, 2, 44100);
    engine->StepSeconds(0.2);
    Microphone::End("");
    int pos = Microphone::GetPosition("");
    // 0.2 s is 8820 samples, and one frame less is still 8085. The position stays readable after
    // End, which is how the caller learns how much was captured.
    EXPECT_GT(pos, 8000);
    EXPECT_FALSE(Microphone::IsRecording(""));
    std::vector<float> head(pos);
    second->GetData(head, 0);
    std::vector<float> wantHead(want.begin(), want.begin() + pos);
    // A new Start reads the feed from its beginning again, not from where the first recording left
    // off.
    EXPECT_EQ(head, wantHead);
}
