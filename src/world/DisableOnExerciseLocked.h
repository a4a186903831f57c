#pragma once
// Shows its object only for an exercise the current child may open.
#include "platform/core/Component.h"

class DisableOnExerciseLocked : public vl::Component {
public:
    static void Describe(vl::Describer<DisableOnExerciseLocked>& d);
    int exerciseID = 0;
    bool disableIfUnlock = false;
    void Start() override;
};
