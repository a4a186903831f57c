#pragma once
// The child's coins as a number on a text mesh beside it, kept up to date
// (the purchase spends one while the scene is up).
#include "platform/core/Component.h"

class ScriptCoinCount : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptCoinCount>& d);
    void Update() override;

private:
    int shown_ = -1;
};
