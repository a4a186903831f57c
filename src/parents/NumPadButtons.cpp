/*
 * Turns the release of a pad key into a number for the equation popup.
 */
#include "parents/NumPadButtons.h"

#include "parents/EquationPopup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UIWidget.h"

VL_COMPONENT(NumPadButtons)

void NumPadButtons::Describe(vl::Describer<NumPadButtons>& d) {
    d.field("target", &NumPadButtons::target);
    d.message("OnPress", &NumPadButtons::OnPress);
}

void NumPadButtons::OnPress(bool isDown) {
    // The press itself is dropped, so a tap types its digit once.
    if (isDown) return;
    const std::string& name = gameObject()->name();
    // Only a single digit is a key of the pad.
    if (name.size() != 1 || name[0] < '0' || name[0] > '9') {
        vl::Log::Warning("NumPadButtons :: OnPress :: " + name + " is not a digit");
        return;
    }
    // The check above keeps the result from 0 to 9: '7' - '0' gives 7.
    if (target) target->ButtonClicked(name[0] - '0');
}
