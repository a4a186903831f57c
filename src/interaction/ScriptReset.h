#pragma once
// Switches every direct child of its object on or off (`stateAtStart`) when
// "Reset" reaches it; the recording screens broadcast it down a panel.
#include <string>

#include "platform/core/Component.h"

class ScriptReset : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptReset>& d);
    static inline const std::string resetMessage = "Reset";

    bool stateAtStart = false;

    void Reset() { OnStart(); }
    void OnStart();
};
