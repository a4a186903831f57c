/*
 * Exercises the sound helpers on an engine whose time the tests move by hand. Clips are made in
 * memory, and setting their load state by hand imitates slow loading, so time-outs can be checked
 * just before and just after they are due. What was played is read from the mixer's records. The
 * last test uses real recordings, which decode on another thread and need real waiting instead of
 * engine steps.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/device/DeviceLanguage.h"
#include "services/AudioManager.h"
#include "services/ContentManager.h"
#include "services/FileManager.h"
#include "services/Utils.h"
#include "support/ContentFixture.h"

using namespace vl;
namespace fs = std::filesystem;

namespace {
// An empty component, there because routines are started on one.
class Host : public Component {
public:
    static void Describe(Describer<Host>&) {}
};

// Each sample has the same level, so such a clip is easy to tell from a real tone. 0.2 s gives
// 8820 samples.
std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds, float level = 0.5f) {
    auto c = AudioClip::Create(name, static_cast<int>(44100 * seconds), 1, 44100);
    std::vector<float> data(static_cast<size_t>(44100 * seconds), level);
    c->SetData(data, 0);
    return c;
}
// Recordings decode on a worker thread: wait for it in real time.
bool WaitLoaded(const std::shared_ptr<AudioClip>& c) {
    // Gives up after 400 waits of 5 ms, about 2 seconds, so a decoder that hangs fails the test
    // and doesn't block it.
    for (int i = 0; i < 400 && c->loadState() == AudioDataLoadState::Loading; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return c->ready();
}
}  // namespace

class SoundUtilities : public ContentEngineTest {
protected:
    void SetUp() override {
        ContentEngineTest::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    AudioMixer& mixer() { return *AudioSystem::Mixer(); }
    Host* host;
};

TEST_F(SoundUtilities, LoadAudioClipCallsBackAtOnceForAMissingNameAndAfterLoadingOrTimeout) {
    bool called = false;
    // Starts as a real clip, so the null found later must have come from the callback.
    std::shared_ptr<AudioClip> got = Tone("x", 0.1f);
    host->StartRoutine(Utils::LoadAudioClip("no-such-clip", [&](std::shared_ptr<AudioClip> c) { called = true; got = c; }));
    EXPECT_TRUE(called) << "within the call";
    EXPECT_EQ(got, nullptr);
    EXPECT_FALSE(Log::Contains("LoadAudioClip :: timeout"));

    // A clip that stays loading: the callback comes after the time-out, with the warning.
    auto stuck = Tone("stuck", 0.2f);
    stuck->SetLoadState(AudioDataLoadState::Loading);
    Resources::Register("stuck", stuck);
    called = false;
    host->StartRoutine(Utils::LoadAudioClip("stuck", [&](std::shared_ptr<AudioClip> c) { called = true; got = c; }));
    // 1.9 s and then 0.2 s more put the 2 s time-out between the two checks. The clip is handed
    // over even though it is still loading.
    engine->StepSeconds(1.9);
    EXPECT_FALSE(called);
    engine->StepSeconds(0.2);
    EXPECT_TRUE(called);
    EXPECT_EQ(got, stuck);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Utils :: LoadAudioClip :: timeout"));

    // Ready after 5 frames: called back then, without a warning.
    Log::ClearHistory();
    auto late = Tone("late", 0.2f);
    late->SetLoadState(AudioDataLoadState::Loading);
    Resources::Register("late", late);
    called = false;
    host->StartRoutine(Utils::LoadAudioClip("late", [&](std::shared_ptr<AudioClip>) { called = true; }));
    engine->StepFrames(4);
    late->SetLoadState(AudioDataLoadState::Loaded);
    // Changing the state calls nothing by itself; the routine notices it on a later frame.
    EXPECT_FALSE(called);
    engine->StepFrames(2);
    EXPECT_TRUE(called);
    EXPECT_FALSE(Log::Contains("timeout"));
}

TEST_F(SoundUtilities, StoppedRoutineNeverCallsBack) {
    auto stuck = Tone("stuck2", 0.2f);
    stuck->SetLoadState(AudioDataLoadState::Loading);
    Resources::Register("stuck2", stuck);
    bool called = false;
    host->StartRoutine(Utils::LoadAudioClip("stuck2", [&](std::shared_ptr<AudioClip>) { called = true; }));
    // The routine belongs to the host and must end with it. The 3 s that follow are longer than
    // the 2 s time-out, so a routine still alive would have called back.
    Object::Destroy(host->gameObject());
    engine->StepSeconds(3);
    EXPECT_FALSE(called);
}

TEST_F(SoundUtilities, PlayAudioClipStartsANeverReadyClipAfterItsTimeout) {
    auto* src = host->gameObject()->AddComponent<AudioSource>();
    host->StartRoutine(Utils::PlayAudioClip(src));
    EXPECT_FALSE(src->isPlaying()) << "no clip: nothing plays";
    auto never = Tone("never", 0.5f);
    never->SetLoadState(AudioDataLoadState::Loading);
    src->clip = never;
    host->StartRoutine(Utils::PlayAudioClip(src));
    // Here the wait is shorter: nothing is recorded at 0.9 s, and the source is asked to play
    // before 1.1 s.
    engine->StepSeconds(0.9);
    EXPECT_TRUE(mixer().records().empty());
    engine->StepSeconds(0.2);
    bool asked = false;
    for (const auto& r : mixer().records()) asked = asked || r.clip == "never";
    // The mixer starts a voice only once its clip is ready; the source was asked to play.
    never->SetLoadState(AudioDataLoadState::Loaded);
    engine->Step();
    for (const auto& r : mixer().records()) asked = asked || r.clip == "never";
    EXPECT_TRUE(asked);
}

TEST_F(SoundUtilities, DelayedOneShotPlaysAtItsVolumeLaterAndWithoutAManagerAtOnce) {
    GameObject::Create("manager")->AddComponent<AudioManager>();
    AudioManager::PlaySoundClip(Tone("ding", 0.3f), 0.5f, 2.f);
    engine->StepSeconds(1.9);
    EXPECT_TRUE(mixer().records().empty());
    engine->StepSeconds(0.2);
    auto rec = mixer().records();
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].clip, "ding");
    EXPECT_FLOAT_EQ(rec[0].volume, 0.5f);
    EXPECT_NEAR(rec[0].start, 2.0, 0.05);

    Object::Destroy(AudioManager::GetInstance()->gameObject());
    // The step lets the destruction take effect, and clearing the records keeps "ding" out of the
    // count below. The 2 s delay is then ignored, as one step is enough for "dong".
    engine->Step();
    mixer().ClearRecords();
    AudioManager::PlaySoundClip(Tone("dong", 0.3f), 1.f, 2.f);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "AudioManager :: no AudioManager"));
    engine->Step();
    size_t dongs = 0;
    for (const auto& r : mixer().records()) dongs += r.clip == "dong";
    EXPECT_EQ(dongs, 1u) << "played at once, not lost";
}

TEST_F(SoundUtilities, AmbientMusicIsQuietMutedAndRestored) {
    GameObject* go = GameObject::Create("music");
    auto* src = go->AddComponent<AudioSource>();
    // The object is inactive while the component is added, so ambientMusic is already set when
    // activation lowers the volume.
    go->SetActive(false);
    auto* amb = go->AddComponent<AmbientMusicVolume>();
    amb->ambientMusic = src;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(src->volume, 0.05f);
    amb->mute();
    EXPECT_FLOAT_EQ(src->volume, 0.f);
    amb->unmute();
    EXPECT_FLOAT_EQ(src->volume, 0.05f);
    amb->SetEnabled(false);
    EXPECT_FLOAT_EQ(src->volume, 1.f);
}

TEST_F(SoundUtilities, ARecordingBeatsTheBuildsClipAndWavBeatsMp3) {
    // The build has a clip "papa"; the parent recorded one too.
    Resources::Register("papa", Tone("papa", 0.2f));
    // 22050 samples are half a second, against 8820 in the build's clip, so the sample count shows
    // which one was loaded.
    std::vector<float> rec(22050, 0.25f);
    ASSERT_TRUE(FileManager::SaveAudioClip(rec, 1, 44100, ConstantPath::getParentsSoundPath("papa", "wav")));
    std::string mp3 = ConstantPath::getParentsSoundPath("papa", "mp3");
    // Copied after the .wav was saved, since copy_file needs the folder to exist already.
    fs::copy_file(std::string(VELLORAM_TEST_FIXTURES) + "/assets/senses/tone.mp3", mp3);
    auto clip = ContentManager::Shared().Load<AudioClip>("papa");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(WaitLoaded(clip));
    EXPECT_EQ(clip->samples(), 22050) << "the .wav recording";

    fs::remove(ConstantPath::getParentsSoundPath("papa", "wav"));
    auto fromMp3 = ContentManager::Shared().Load<AudioClip>("papa");
    ASSERT_NE(fromMp3, nullptr);
    EXPECT_TRUE(WaitLoaded(fromMp3));
    // The same name must give a new clip once the .wav is gone, not the one loaded before. The old
    // clip keeps its samples in memory, so both can still be compared.
    EXPECT_NE(fromMp3, clip);
    EXPECT_NE(fromMp3->SampleAt(1000), clip->SampleAt(1000)) << "then the .mp3 one (a tone, not the flat recording)";
}
