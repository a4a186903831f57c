#pragma once
// A button of the tutorial, by its object's name: "ButtonNext",
// "ButtonPrevious" or "ButtonHome"; it acts when the finger is lifted.
#include "platform/core/Component.h"

class TutorialButtons : public vl::Component {
public:
    static void Describe(vl::Describer<TutorialButtons>& d);
    void OnPress(bool pressed);
};
