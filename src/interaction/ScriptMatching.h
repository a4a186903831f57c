#pragma once
// A base for pairing rules between two objects; this one pairs nothing.
#include "platform/core/Component.h"

class ScriptMatching : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptMatching>& d);
    virtual bool Matching(vl::GameObject* first, vl::GameObject* second);
};
