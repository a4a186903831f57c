/*
 * Checks the realtime option from both ends: the command line sets it only when the flag is given,
 * and a headless engine with it set spends as much wall time on frames as game time passes.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/app/CommandLine.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace {
class RealtimeEngineTest : public EngineTest {
protected:
    void Customize(vl::EngineOptions& o) override { o.realtime = true; }
};
}  // namespace

TEST(RealtimeFlagTest, ParsedOnTheCommandLine) {
    const char* argv[] = {"velloram", "--headless", "--realtime"};
    vl::CommandLine cl;
    ASSERT_TRUE(cl.Parse(3, const_cast<char**>(argv))) << cl.error;
    EXPECT_TRUE(cl.options.headless);
    EXPECT_TRUE(cl.options.realtime);
    vl::CommandLine plain;
    const char* argv2[] = {"velloram", "--headless"};
    ASSERT_TRUE(plain.Parse(2, const_cast<char**>(argv2)));
    EXPECT_FALSE(plain.options.realtime);
    EXPECT_NE(vl::CommandLine::Usage().find("--realtime"), std::string::npos);
}

// Frames keep their fixed step and wait for the wall clock (a lower bound only: never flaky).
TEST_F(RealtimeEngineTest, HeadlessFramesKeepPaceWithTheWallClock) {
    // One frame runs before either clock is read, so start-up work does not count towards the
    // measured time.
    engine->Step();
    double gameStart = vl::Time::time;
    auto wallStart = std::chrono::steady_clock::now();
    engine->StepFrames(30);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    EXPECT_NEAR(vl::Time::time - gameStart, 0.5, 1e-6) << "the step stays 1/60 s";
    // 30 frames of 1/60 s make 0.5 s; the bound gives 20 ms of slack to where the first and last
    // waits fall.
    EXPECT_GE(wall, 0.48);
}
