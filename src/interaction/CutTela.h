#pragma once
// Draws the box "QRArea" over the screen, placed by divisors of the screen
// size: x = width / theRect.x, y = height / theRect.y, and so on.
#include "platform/core/Component.h"
#include "platform/ui/ImmediateGui.h"

class CutTela : public vl::Component, public vl::ImmediateGui {
public:
    static void Describe(vl::Describer<CutTela>& d);

    vl::Rect theRect{4, 4, 2, 2};

    // The box in screen pixels (top-left origin); false when a divisor is zero.
    bool BoxRect(vl::Rect& out) const;
    void OnGUI() override;

private:
    bool warned_ = false;
};
