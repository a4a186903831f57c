#pragma once
// Holds its object at the world height `heightLock` after every frame's updates.
#include "platform/core/Component.h"

class LockHeight : public vl::Component {
public:
    static void Describe(vl::Describer<LockHeight>& d);
    float heightLock = 0.f;
    void LateUpdate() override;
};
