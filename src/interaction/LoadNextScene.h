#pragma once
// A loading spinner: one degree more on every interface pass.
#include "platform/core/Component.h"
#include "platform/ui/ImmediateGui.h"

class LoadNextScene : public vl::Component, public vl::ImmediateGui {
public:
    static void Describe(vl::Describer<LoadNextScene>&) {}
    void OnGUI() override;
};
