/*
 * Keeps a single metrics object with its context texts and, apart from it, a bounded list of the
 * reported metrics.
 */
#include "server/TovrinAnalytics.h"

#include <memory>

#include "learner/AccountManager.h"
#include "platform/device/DeviceLanguage.h"
#include "services/AppSettings.h"

namespace {
std::unique_ptr<TovrinAnalytics>& Instance() {
    static std::unique_ptr<TovrinAnalytics> instance;
    return instance;
}
std::vector<TovrinAnalytics::Metric>& Sent() {
    static std::vector<TovrinAnalytics::Metric> sent;
    return sent;
}
}  // namespace

TovrinAnalytics& TovrinAnalytics::Shared() {
    auto& i = Instance();
    if (!i) i.reset(new TovrinAnalytics());
    return *i;
}

// The texts are read once, when the first Shared call makes the object; a later sign-in or
// language change does not alter them here. Entry 0 stays empty.
TovrinAnalytics::TovrinAnalytics() {
    analyticsDimensions[1] = "1-1";
    analyticsDimensions[2] = "None";
    analyticsDimensions[3] = AccountManager::Shared().IsConnected() ? "True" : "False";
    analyticsDimensions[4] =
        std::string(vl::DeviceLanguage::NameOf(AppSettings::StringToSystemLanguage(AccountManager::Language())));
    analyticsDimensions[5] = "false";
}

void TovrinAnalytics::Start() {
    mStartingDate = DateTime::Now();
    mStarted = true;
}

void TovrinAnalytics::End() {
    // The measured duration has no reader yet; only the timing state ends.
    mStarted = false;
}

void TovrinAnalytics::SendMetric(int32_t metricIndex, int64_t metricValue) {
    // Kept for tests only, and bounded so a long session never grows it.
    auto& sent = Sent();
    // The 257th metric pushes out the first one.
    if (sent.size() >= 256) sent.erase(sent.begin());
    sent.push_back({metricIndex, metricValue});
}

const std::vector<TovrinAnalytics::Metric>& TovrinAnalytics::SentMetricsForTests() { return Sent(); }

void TovrinAnalytics::ResetForTests() {
    // References handed out by Shared dangle after this; the next call builds a new object, which
    // reads the dimensions again.
    Instance().reset();
    Sent().clear();
}
