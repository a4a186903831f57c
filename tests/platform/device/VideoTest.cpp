/*
 * Checks movie playback at two levels: the decoder alone, which must yield the fixture's pictures
 * and sound, and the player inside a running engine. The player tests start a movie, step the
 * engine by simulated time or inject a touch, then look at the player's state, the finish callback
 * or a saved screenshot. Tests are skipped when no decoder is available.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/device/Image.h"
#include "platform/device/VideoDecoder.h"
#include "platform/device/VideoPlayer.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PointerEvents.h"
#include "platform/render/RenderBackend.h"
#include "support/EngineFixture.h"

using namespace vl;

namespace {
const std::string kMovie = std::string(VELLORAM_TEST_FIXTURES) + "/assets/senses/movie.mp4";
// In bytes this is 6D AD AE, the colour that the screenshot test looks for beside the picture.
const Color kTeal(109 / 255.f, 173 / 255.f, 174 / 255.f);
}  // namespace

class Video : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The base set-up runs first, so the engine exists even when the test is then skipped.
        if (!VideoDecoder::available()) GTEST_SKIP() << "built without FFmpeg";
    }
};

TEST_F(Video, DecoderReadsPicturesAndSound) {
    VideoDecoder d;
    ASSERT_TRUE(d.Open(kMovie));
    EXPECT_NEAR(d.duration(), 1.0, 0.1);
    EXPECT_EQ(d.width(), 64);
    EXPECT_EQ(d.height(), 48);
    std::vector<std::uint8_t> rgba;
    double t = -1;
    int frames = 0;
    while (d.NextFrame(rgba, t)) ++frames;
    // Ten pictures in one second lie 0.1 s apart, so the last one starts at 0.9 s.
    EXPECT_EQ(frames, 10);
    EXPECT_NEAR(t, 0.9, 0.01);
    // The loop ended on a call that found no picture, and the buffer must still have the size of a
    // full one: 64 * 48 * 4 = 12288 bytes.
    EXPECT_EQ(rgba.size(), 64u * 48 * 4);
    auto sound = d.DecodeAudio();
    // The sound holds two values for each moment at 44100 per second, so one second is about 88200
    // values.
    EXPECT_NEAR(sound.size() / 2 / 44100.0, 1.0, 0.05);
    EXPECT_FALSE(VideoDecoder().Open(kMovie + ".missing"));
}

TEST_F(Video, EndsAfterItsLengthOrOnATouch) {
    int finished = 0;
    ASSERT_TRUE(VideoPlayer::Play(kMovie, kTeal, [&] { ++finished; }));
    engine->StepSeconds(0.9);
    EXPECT_TRUE(VideoPlayer::isPlaying());
    // This brings the total to 1.1 s, just past the movie's length of about 1 s.
    engine->StepSeconds(0.2);
    EXPECT_FALSE(VideoPlayer::isPlaying());
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(VideoPlayer::skipped());

    // A touch ends it, and reaches nothing beneath the movie.
    auto* button = GameObject::Create("button");
    // The box is centred on the origin and far larger than the spot touched, so a touch that got
    // through the movie would press it.
    button->AddComponent<BoxCollider>()->size = {20, 20, 1};
    ASSERT_TRUE(VideoPlayer::Play(kMovie, kTeal, [&] { ++finished; }));
    engine->StepSeconds(0.2);
    InputSystem::Current()->InjectTouch(0, TouchPhase::Began, {640, 400});
    engine->Step();
    EXPECT_FALSE(VideoPlayer::isPlaying());
    EXPECT_TRUE(VideoPlayer::skipped());
    EXPECT_EQ(finished, 2);
    // No collider counts as pressed, so the touch that ended the movie was used up by it.
    EXPECT_EQ(engine->GetSystem<PointerEvents>()->pressed(), nullptr);

    // Play reports the failure by its result, yet the callback must still have run by the end of
    // the next step; a game waiting for it would otherwise hang.
    EXPECT_FALSE(VideoPlayer::Play(kMovie + ".missing", kTeal, [&] { ++finished; }));
    engine->Step();
    EXPECT_EQ(finished, 3) << "a movie that cannot play still lets the game go on";
}

TEST_F(Video, TheMovieFillsTheScreenOnItsBackground) {
    ASSERT_TRUE(VideoPlayer::Play(kMovie, kTeal));
    engine->StepSeconds(0.3);
    // Asks for a drawn frame before the step, so that the screenshot has a picture to save.
    engine->RequestDraw();
    engine->Step();
    std::filesystem::create_directories(dataDir);
    std::string shot = (dataDir / "movie.png").string();
    ASSERT_TRUE(engine->renderer()->SavePng(shot));
    Image img;
    ASSERT_TRUE(img.LoadFile(shot));
    // 64x48 on 1280x800 keeps 4:3: bars of about 107 pixels at the sides.
    EXPECT_EQ(img.PixelAt(20, 400), 0x6DADAEFFu) << "the background shows beside the picture";
    EXPECT_NE(img.PixelAt(640, 400), 0x6DADAEFFu);
    // The mask drops the alpha byte, so opaque black counts as nothing drawn.
    EXPECT_NE(img.PixelAt(640, 400) & 0xFFFFFF00u, 0u) << "the picture is drawn";
    // Setting this variable to a folder keeps a copy of the screenshot for looking at by eye; an
    // older copy is replaced.
    if (const char* keep = std::getenv("VELLORAM_KEEP_SHOTS")) std::filesystem::copy_file(shot, std::string(keep) + "/movie.png", std::filesystem::copy_options::overwrite_existing);
}

// The boot starts loading the decoder on its own thread while the window is
// made; a movie opened meanwhile must wait for it, not see half a table.
TEST(VideoLoading, AnOpenDuringTheEarlyLoadWaitsForIt) {
    VideoDecoder::Preload();
    // A repeated call must do no harm to the load already started.
    VideoDecoder::Preload();
    VideoDecoder d;
    // Asked after the preload has begun, so this query too runs against a load that may still be
    // under way.
    if (!VideoDecoder::available()) GTEST_SKIP() << "built without FFmpeg";
    ASSERT_TRUE(d.Open(kMovie));
    std::vector<std::uint8_t> rgba;
    double t = -1;
    int frames = 0;
    while (d.NextFrame(rgba, t)) ++frames;
    EXPECT_EQ(frames, 10);
}
