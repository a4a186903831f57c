#pragma once
// Shows or hides its object on the messages "Activate" and "Deactivate".
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class EnableObject : public vl::Component {
public:
    static void Describe(vl::Describer<EnableObject>& d);
    void Activate() { gameObject()->SetActive(true); }
    void Deactivate() { gameObject()->SetActive(false); }
};
