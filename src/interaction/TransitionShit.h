#pragma once
// A relay scene: as soon as it starts it goes on to the garden menu.
#include "platform/core/Component.h"

class TransitionShit : public vl::Component {
public:
    static void Describe(vl::Describer<TransitionShit>&) {}
    void Start() override;
};
