#pragma once
// Spins its object about the vertical axis, 100 degrees per second (a turn in 3.6 s).
#include "platform/core/Component.h"

class Rotate : public vl::Component {
public:
    static void Describe(vl::Describer<Rotate>& d);
    static constexpr float kDegreesPerSecond = 100.f;

    vl::Vector3 angles;

    void Start() override;
    void Update() override;
};
