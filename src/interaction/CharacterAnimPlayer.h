#pragma once
// A marker on character objects; it has no behaviour of its own.
#include "platform/core/Component.h"

class CharacterAnimPlayer : public vl::Component {
public:
    static void Describe(vl::Describer<CharacterAnimPlayer>&) {}
};
