#pragma once
// Shifts its object by `moveBy` out of a screen's unsafe areas, on devices that have them.
#include "platform/core/Component.h"

class MoveOnIPhoneX : public vl::Component {
public:
    static void Describe(vl::Describer<MoveOnIPhoneX>& d);
    vl::Vector2 moveBy{0, 0};
    void Start() override;
};
