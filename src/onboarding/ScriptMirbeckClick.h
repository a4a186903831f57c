#pragma once
// The promotion button of the maker's sibling app: it only reports the click.
#include "platform/core/Component.h"

class ScriptMirbeckClick : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptMirbeckClick>& d);
    // Metric 5: a click on the sibling app's promotion.
    static constexpr int kMetricPromotionClick = 5;
    void OnClickButton();
};
