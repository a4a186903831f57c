/*
 * Places and scales the object once, in Start, from the screen size at that moment; later changes
 * of the screen are not followed.
 */
#include "interaction/PivotScreen.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"

using namespace vl;

void PivotScreen::Describe(Describer<PivotScreen>& d) {
    d.field("mainCam", &PivotScreen::mainCam);
    d.field("side", &PivotScreen::side);
    d.field("lockX", &PivotScreen::lockX);
    d.field("lockY", &PivotScreen::lockY);
}
VL_COMPONENT(PivotScreen)

void PivotScreen::Start() {
    if (!mainCam) mainCam = Camera::main();
    if (!mainCam) {
        Log::Error("PivotScreen :: no camera for " + name());
        return;
    }
    Transform* t = transform();
    Vector3 own = t->position();
    // Taking the corner at the object's own depth keeps it on the screen's edge under a
    // perspective camera too.
    float depth = mainCam->WorldToScreenPoint(own).z;
    Vector3 corner{0, 0, 0};
    float w = static_cast<float>(Camera::ScreenWidth()), h = static_cast<float>(Camera::ScreenHeight());
    if (side == 0) corner = mainCam->ScreenToWorldPoint({0, h, depth});
    else if (side == 1) corner = mainCam->ScreenToWorldPoint({w, h, depth});
    float aspect = mainCam->aspect();
    float c = aspect - 0.333f;
    // With both axes locked no branch applies and the position stays. With Y alone locked, a 16:9
    // screen gives c = 1.778 - 0.333 = 1.445 and raises the object by 2.89.
    if (!lockX && !lockY) t->SetPosition({corner.x, corner.y, own.z});
    else if (lockX && !lockY) t->SetPosition({own.x, corner.y, own.z});
    else if (!lockX && lockY) t->SetPosition({corner.x, aspect < 1.6f ? own.y : own.y + 2 * c, own.z});
    Vector3 s = t->localScale();
    t->SetLocalScale({s.x * c, s.y * c, s.z});
}
