#pragma once
// The metric hook that exercise, store, login and menu code report to. It
// keeps a few context texts (dimensions) and the start of the level being
// timed, and sends nothing anywhere; a metrics service can be attached behind
// it later without touching the callers. Main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "services/DateTime.h"

class TovrinAnalytics {
public:
    static TovrinAnalytics& Shared();

    // [1] exercise-level, [2] "None", [3] signed in, [4] the account's language, [5] time line shown.
    std::array<std::string, 6> analyticsDimensions;

    void Start();
    void End();
    void SendMetric(int32_t metricIndex, int64_t metricValue);
    bool started() const { return mStarted; }

    // Tests: every metric reported since the last reset, oldest first, and a
    // fresh instance on the next Shared().
    struct Metric {
        int32_t index;
        int64_t value;
    };
    static const std::vector<Metric>& SentMetricsForTests();
    static void ResetForTests();

private:
    TovrinAnalytics();
    DateTime mStartingDate;
    bool mStarted = false;
};
