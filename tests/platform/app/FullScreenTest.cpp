// The boot fills the screen (desktop full screen); --windowed keeps a window
// for development; headless runs only keep the choice.
#include <gtest/gtest.h>

#include <SDL.h>

#include "learner/AccountManager.h"
#include "platform/input/Screen.h"
#include "platform/render/RenderBackend.h"
#include "support/ContentFixture.h"

namespace {

// A real window on SDL's dummy video driver, so the window's own flags can be read.
class WindowOnDummyDriver : public EngineTest {
protected:
    // The base fixture's options are changed here, and headless is switched off because a headless
    // run would have no window flags to read.
    void Customize(vl::EngineOptions& o) override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        o.headless = false;
        o.windowed = windowed;
    }
    // The engine goes down first, while its driver hints still stand. SDL_ResetHints then clears
    // them, so the next test in this process does not inherit the dummy drivers.
    void TearDown() override {
        EngineTest::TearDown();
        SDL_ResetHints();
    }
    bool windowed = false;
};

class WindowedOnDummyDriver : public WindowOnDummyDriver {
protected:
    void SetUp() override {
        // Must come before the base SetUp, since Customize copies this flag into the engine
        // options.
        windowed = true;
        WindowOnDummyDriver::SetUp();
    }
};

class BootFullScreen : public ContentEngineTest {
protected:
    void SetUp() override {
        ContentEngineTest::SetUp();
        AccountManager::SimulateProcessRestartForTests();
    }
};

}  // namespace

TEST_F(WindowOnDummyDriver, FullScreenIsTheDesktopsOwnSize) {
    vl::RenderBackend* r = engine->renderer();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->isWindow());
    EXPECT_EQ(r->windowFlags() & SDL_WINDOW_FULLSCREEN, 0u) << "a window until the game asks";
    vl::Screen::SetFullScreen(true);
    EXPECT_TRUE(vl::Screen::fullScreen());
    // The desktop flag contains the plain full screen bit plus one more. Comparing the whole mask
    // therefore fails for a mode-changing full screen, which would set only the shared bit.
    EXPECT_EQ(r->windowFlags() & SDL_WINDOW_FULLSCREEN_DESKTOP, static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
    vl::Screen::SetFullScreen(false);
    EXPECT_EQ(r->windowFlags() & SDL_WINDOW_FULLSCREEN, 0u);
}

TEST_F(WindowedOnDummyDriver, TheWindowStays) {
    vl::Screen::SetFullScreen(true);
    // With the windowed option the request is dropped, not remembered: the choice itself reads
    // false.
    EXPECT_FALSE(vl::Screen::fullScreen());
    ASSERT_NE(engine->renderer(), nullptr);
    EXPECT_EQ(engine->renderer()->windowFlags() & SDL_WINDOW_FULLSCREEN, 0u);
}

TEST_F(BootFullScreen, TheBootAsksForFullScreenAndHeadlessKeepsItsSize) {
    EXPECT_FALSE(vl::Screen::fullScreen());
    ASSERT_TRUE(engine->LoadScene("BootFixture"));
    engine->StepFrames(2);
    // Loading the scene and two frames are enough for the choice to turn true, while the headless
    // size stays 1280 by 800.
    EXPECT_TRUE(vl::Screen::fullScreen());
    EXPECT_EQ(vl::Screen::width(), 1280);
    EXPECT_EQ(vl::Screen::height(), 800);
}
