/*
 * Sets the colour of one label found below the object from the flag sent with "OnActivate":
 * firstColor for true, secondColor for false; without a label nothing changes.
 */
#include "interaction/ScriptLabelSwitchColor.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UILabel.h"

using namespace vl;

void ScriptLabelSwitchColor::Describe(Describer<ScriptLabelSwitchColor>& d) {
    d.field("firstColor", &ScriptLabelSwitchColor::firstColor);
    d.field("secondColor", &ScriptLabelSwitchColor::secondColor);
    d.message("OnActivate", &ScriptLabelSwitchColor::OnActivate);
}
VL_COMPONENT(ScriptLabelSwitchColor)

void ScriptLabelSwitchColor::OnActivate(bool on) {
    if (auto* label = gameObject()->GetComponentInChildren<UILabel>(true)) label->color = on ? firstColor : secondColor;
}
