#pragma once
// The garden mole's greeting, over and over while it is shown: it pops out,
// salutes and pops back in.
#include "platform/core/Component.h"

class MoleMenuAnimate : public vl::Component {
public:
    static void Describe(vl::Describer<MoleMenuAnimate>& d);
    void OnEnable() override;
    vl::Routine PlayAllAnimations();

private:
    bool warned_ = false;
};
