#pragma once
// What the exercise framework reports to the metric hook: the level being
// played (dimension 1), the level timer and the metric numbers. One place,
// so the hook behind it can change without touching the levels.
#include <cstdint>
#include <string>
#include <vector>

class LevelMetrics {
public:
    // Dimension 1: "<exercise>-<level>".
    static void SetLevel(const std::string& exerciseAndLevel);
    static void StartLevelTimer();
    static void EndLevelTimer();
    static void SendMetric(int32_t metricIndex, int64_t metricValue);

    // Tests: what was reported since the last reset.
    static const std::string& LevelForTests();
    static bool TimerRunningForTests();
    static const std::vector<int32_t>& MetricsForTests();
    static void ResetForTests();
};
