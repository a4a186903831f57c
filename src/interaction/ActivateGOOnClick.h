#pragma once
// Switches a list of objects on (or off) when pressed, through the widget
// kit's press or the pointer-down on its collider; with `waitALittle` the
// first half second after it is made ignores presses.
#include <vector>

#include "platform/core/Component.h"

class ActivateGOOnClick : public vl::Component {
public:
    static void Describe(vl::Describer<ActivateGOOnClick>& d);

    bool sleeping = false;
    std::vector<vl::Ref<vl::GameObject>> mGOToActivate;
    bool mActivate = true;
    bool waitALittle = false;

    void Start() override;
    void OnPress(bool isDown);
    void OnMouseDown() { ActivateObjects(); }
    void ActivateObjects();

private:
    vl::Routine Doze();
};
