#pragma once
// Pins an object to the screen's top-left (`side` 0) or top-right (1)
// corner and widens it with the screen ratio (×1 at 4:3, about ×1.44 at 16:9).
#include "platform/core/Component.h"
#include "platform/render/Camera.h"

class PivotScreen : public vl::Component {
public:
    static void Describe(vl::Describer<PivotScreen>& d);

    vl::Ref<vl::Camera> mainCam;
    int side = 0;
    bool lockX = false;
    bool lockY = false;

    void Start() override;
};
