#pragma once
// A grown-ups' button: tapped, it opens the multiplication gate, and only a
// right answer sends `message` to `target`.
#include <string>

#include "platform/core/Component.h"

class MenuEquation;

class OpenParentalGate : public vl::Component {
public:
    static void Describe(vl::Describer<OpenParentalGate>& d);
    vl::Ref<MenuEquation> gate;
    vl::Ref<vl::GameObject> target;
    std::string message;

    void OnMouseUpAsButton() { Open(); }
    void OnClick() { Open(); }
    void Open();
};
