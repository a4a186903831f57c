#pragma once
// Colours the first label among its children by a check box's state ("OnActivate").
#include "platform/core/Component.h"

class ScriptLabelSwitchColor : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptLabelSwitchColor>& d);

    vl::Color firstColor = vl::Color::white();
    vl::Color secondColor = vl::Color::white();

    void OnActivate(bool on);
};
