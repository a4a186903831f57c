#pragma once
// Decor numbers that move out of step: each starts its "Number" clip at a random time.
#include "platform/core/Component.h"

class MenuNumbers : public vl::Component {
public:
    static void Describe(vl::Describer<MenuNumbers>& d) {}
    void Start() override;
};
