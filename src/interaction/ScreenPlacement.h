#pragma once
// A full-screen panel, the `screenIndex`-th of a row laid one screen apart.
#include "platform/core/Component.h"

class ScreenPlacement : public vl::Component {
public:
    static void Describe(vl::Describer<ScreenPlacement>& d);
    int screenIndex = 0;
    void Awake() override;
};
