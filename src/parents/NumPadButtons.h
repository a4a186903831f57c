#pragma once
// A digit of an equation popup's pad: its object is named by its digit, and
// letting go of it types that digit.
#include "platform/core/Component.h"

class EquationPopup;

class NumPadButtons : public vl::Component {
public:
    static void Describe(vl::Describer<NumPadButtons>& d);
    vl::Ref<EquationPopup> target;
    void OnPress(bool isDown);
};
