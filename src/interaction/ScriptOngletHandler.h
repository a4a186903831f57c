#pragma once
// A tab whose own drawing is switched off when it starts; a press on it does nothing.
#include "platform/core/Component.h"

class ScriptOngletHandler : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptOngletHandler>& d);
    void Start() override;
    void OnPress(bool) {}
};
