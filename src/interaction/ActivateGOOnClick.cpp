/*
 * Both kinds of press end in ActivateObjects, which does nothing while `sleeping` is set. Start
 * can launch the Doze routine, which holds that flag for half a second.
 */
#include "interaction/ActivateGOOnClick.h"

#include "platform/core/GameObject.h"

using namespace vl;

void ActivateGOOnClick::Describe(Describer<ActivateGOOnClick>& d) {
    d.field("sleeping", &ActivateGOOnClick::sleeping);
    d.field("mGOToActivate", &ActivateGOOnClick::mGOToActivate);
    d.field("mActivate", &ActivateGOOnClick::mActivate);
    d.field("waitALittle", &ActivateGOOnClick::waitALittle);
    d.message("OnPress", &ActivateGOOnClick::OnPress);
    d.message("OnMouseDown", &ActivateGOOnClick::OnMouseDown);
    d.message("ActivateObjects", &ActivateGOOnClick::ActivateObjects);
}
VL_COMPONENT(ActivateGOOnClick)

void ActivateGOOnClick::Start() {
    if (waitALittle) StartRoutine(Doze());
}

Routine ActivateGOOnClick::Doze() {
    sleeping = true;
    co_await Wait(0.5f);
    sleeping = false;
}

void ActivateGOOnClick::OnPress(bool isDown) {
    if (isDown) ActivateObjects();
}

void ActivateGOOnClick::ActivateObjects() {
    if (sleeping) return;
    // The state is set, not toggled, so a press that arrives by both paths has the same result as
    // one.
    for (auto& go : mGOToActivate)
        if (go) go->SetActive(mActivate);
}
