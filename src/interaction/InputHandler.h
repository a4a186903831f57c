#pragma once
// Tells `target` by `message` when its text field gains focus.
#include <string>

#include "platform/core/Component.h"

class InputHandler : public vl::Component {
public:
    static void Describe(vl::Describer<InputHandler>& d);

    vl::Ref<vl::GameObject> target;
    std::string message;

    void OnSelect(bool isSelected);
};
