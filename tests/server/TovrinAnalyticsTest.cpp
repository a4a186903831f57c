/*
 * Checks the shared analytics hook through its default dimensions, its start and end timer and the
 * bounded list of metrics it keeps for tests. The hook lives as long as the process, so the
 * fixture resets it before and after each test.
 */
#include "server/TovrinAnalytics.h"

#include "learner/AccountManager.h"
#include "support/ContentFixture.h"

class MetricHook : public ContentEngineTest {
protected:
    void SetUp() override {
        ContentEngineTest::SetUp();
        AccountManager::SimulateProcessRestartForTests();
        TovrinAnalytics::ResetForTests();
    }
    void TearDown() override {
        TovrinAnalytics::ResetForTests();
        ContentEngineTest::TearDown();
    }
};

TEST_F(MetricHook, ItsDimensionsStartFromTheAccountAndItsTimerNeedsAStart) {
    TovrinAnalytics& hook = TovrinAnalytics::Shared();
    EXPECT_EQ(hook.analyticsDimensions[1], "1-1");
    EXPECT_EQ(hook.analyticsDimensions[2], "None");
    EXPECT_EQ(hook.analyticsDimensions[3], "False") << "nobody signed in";
    EXPECT_EQ(hook.analyticsDimensions[4], "French");
    EXPECT_EQ(hook.analyticsDimensions[5], "false");
    hook.End();
    EXPECT_FALSE(hook.started()) << "an end without a start does nothing";
    hook.Start();
    // A second start does not nest: the single end below stops the timer.
    hook.Start();
    EXPECT_TRUE(hook.started());
    hook.End();
    EXPECT_FALSE(hook.started());
    EXPECT_EQ(&TovrinAnalytics::Shared(), &hook);
}

TEST_F(MetricHook, MetricsAreOnlyListedForTestsAndTheListStaysBounded) {
    // The list keeps the newest 256 entries: of the indices 0 to 299 the first 300 - 256 = 44 are
    // dropped, so it begins at 44.
    for (int i = 0; i < 300; ++i) TovrinAnalytics::Shared().SendMetric(i, -i);
    const auto& sent = TovrinAnalytics::SentMetricsForTests();
    ASSERT_EQ(sent.size(), 256u);
    EXPECT_EQ(sent.back().index, 299);
    EXPECT_EQ(sent.back().value, -299);
    EXPECT_EQ(sent.front().index, 44);
}
