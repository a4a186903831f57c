/*
 * Takes screenshots in three ways and reads the PNG files back to check their sizes: through an
 * engine in the test process, through the application started as a child process, and through a
 * window renderer. Customize puts the two screenshot flags in the options, and the tests then step
 * the engine and look in shotDir. The exit shot is expected only after the engine is destroyed or
 * has stepped past Quit, so the order of steps and checks matters.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/ScreenCapture.h"
#include "support/PresentFixture.h"

namespace fs = std::filesystem;
using namespace vl;

namespace {
// Width and height of a PNG file, or zeros when it is not one.
std::pair<int, int> PngSize(const std::string& path) {
    // A file that doesn't exist also gives a null surface, so a shot that was never written fails
    // the size comparison with 0 × 0 instead of crashing.
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return {0, 0};
    // The size is copied out before the surface is freed.
    std::pair<int, int> out{s->w, s->h};
    SDL_FreeSurface(s);
    return out;
}
}  // namespace

class Screenshots : public PresentTest {
protected:
    void Customize(EngineOptions& o) override {
        PresentTest::Customize(o);
        // The process id keeps test processes that run side by side apart, and removing the folder
        // first clears leftovers of an earlier process with the same id.
        shotDir = fs::temp_directory_path() / ("velloram-shots-" + std::to_string(::getpid()));
        fs::remove_all(shotDir);
        o.flags["screenshot"] = {(shotDir / "last.png").string()};
        // Two values: the seconds between shots, then the folder for the numbered frames.
        o.flags["screenshot-every"] = {"0.5", (shotDir / "strip").string()};
    }
    void TearDown() override {
        // The folder goes last, so that files written during the base's teardown are removed too.
        PresentTest::TearDown();
        fs::remove_all(shotDir);
    }
    fs::path shotDir;
};

TEST_F(Screenshots, TheLastFrameAStripOfFramesAndShotsAskedByTheGame) {
    ASSERT_TRUE(engine->LoadScene("present/Drawing"));
    EXPECT_TRUE(ScreenCapture::CaptureScreenshot("Screenshot_2026-12-26.png"));
    EXPECT_FALSE(ScreenCapture::CaptureScreenshot("../escape.png")) << "a name may not leave the data folder";
    // At one frame each 0.5 s, 1.2 s covers the times 0, 0.5 and 1.0. The fourth would be due at
    // 1.5, so frame_00004 must not exist.
    engine->StepSeconds(1.2);
    EXPECT_EQ(PngSize((dataDir / "Screenshot_2026-12-26.png").string()), std::make_pair(640, 400));
    for (const char* f : {"frame_00001.png", "frame_00002.png", "frame_00003.png"})
        EXPECT_EQ(PngSize((shotDir / "strip" / f).string()), std::make_pair(640, 400)) << f;
    EXPECT_FALSE(fs::exists(shotDir / "strip" / "frame_00004.png"));
    EXPECT_FALSE(fs::exists(shotDir / "last.png")) << "the exit shot waits for the exit";
    EXPECT_EQ(engine->renderer()->presentCount(), 3u) << "only the frames written are drawn (the first one twice over)";
    // Destroying the engine writes the exit shot. The checks that need the renderer or the absence
    // of last.png have to come before this.
    engine.reset();
    EXPECT_EQ(PngSize((shotDir / "last.png").string()), std::make_pair(640, 400));
    for (const auto& e : fs::recursive_directory_iterator(shotDir))
        EXPECT_NE(e.path().extension(), ".tmp") << "temporary files are renamed";
}

TEST(ScreenshotApp, HeadlessRunWritesItsLastFrame) {
    fs::path dir = fs::temp_directory_path() / ("velloram-app-shot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string shot = (dir / "scene.png").string();
    std::string cmd = std::string(VELLORAM_APP_PATH) + " --headless --assets " + VELLORAM_TEST_FIXTURES +
                      "/assets --scene present/Drawing --seconds 0.25 --data-dir " + (dir / "data").string() +
                      " --screenshot " + shot + " > " + (dir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // The command gives no size, so this is the application's own default, not the fixture's 640 ×
    // 400.
    EXPECT_EQ(PngSize(shot), std::make_pair(1280, 800));
    fs::remove_all(dir);
}

// The window back end on SDL's dummy video driver: same drawing, a real window's renderer.
class WindowScreenshots : public Screenshots {
protected:
    void Customize(EngineOptions& o) override {
        Screenshots::Customize(o);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        // Set after the base's Customize, so that nothing there can switch it back to headless.
        o.headless = false;
    }
};

TEST_F(WindowScreenshots, TheWindowBackEndDrawsAndWritesTheQuitFrame) {
    if (!engine->renderer()->isWindow()) GTEST_SKIP() << "no window could be opened here";
    ASSERT_TRUE(engine->LoadScene("present/Drawing"));
    engine->Step();
    engine->Quit();
    // The step after Quit writes the last shot while the engine still lives, so its pixels can be
    // read below.
    engine->Step();
    EXPECT_EQ(PngSize((shotDir / "last.png").string()), std::make_pair(640, 400));
    EXPECT_TRUE(Near(Pixel(520, 60), Hex("#FFD93B"))) << "the sun, drawn in the window";
}
