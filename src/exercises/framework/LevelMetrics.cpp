/*
 * Keeps the reported level, timer state and metric numbers in one record shared by the whole
 * process; the reporting calls write it, the test getters read it, and a reset restores the
 * defaults.
 */
#include "exercises/framework/LevelMetrics.h"

namespace {
struct Record {
    std::string level = "1-1";
    bool running = false;
    std::vector<int32_t> metrics;
};
// Built on first call, so callers do not depend on static initialisation order.
Record& State() {
    static Record r;
    return r;
}
}  // namespace

void LevelMetrics::SetLevel(const std::string& exerciseAndLevel) { State().level = exerciseAndLevel; }
void LevelMetrics::StartLevelTimer() { State().running = true; }
void LevelMetrics::EndLevelTimer() { State().running = false; }
void LevelMetrics::SendMetric(int32_t metricIndex, int64_t) { State().metrics.push_back(metricIndex); }
const std::string& LevelMetrics::LevelForTests() { return State().level; }
bool LevelMetrics::TimerRunningForTests() { return State().running; }
const std::vector<int32_t>& LevelMetrics::MetricsForTests() { return State().metrics; }
void LevelMetrics::ResetForTests() { State() = Record{}; }
