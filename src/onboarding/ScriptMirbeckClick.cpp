/*
 * Logs each press of its button and sends metric 5 with the value 1; it keeps no state and opens
 * nothing.
 */
#include "onboarding/ScriptMirbeckClick.h"

#include "platform/core/Log.h"
#include "server/TovrinAnalytics.h"

using namespace vl;

void ScriptMirbeckClick::Describe(Describer<ScriptMirbeckClick>& d) {
    d.message("OnClickButton", &ScriptMirbeckClick::OnClickButton);
}
VL_COMPONENT(ScriptMirbeckClick)

void ScriptMirbeckClick::OnClickButton() {
    Log::Info("Mirbeck Clicked");
    TovrinAnalytics::Shared().SendMetric(kMetricPromotionClick, 1);
}
