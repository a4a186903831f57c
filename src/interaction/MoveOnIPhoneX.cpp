/*
 * Adds moveBy to the local position once, at Start, when AppSettings reports safe zones, and logs
 * the answer either way. The shift is in the parent's units and leaves z alone.
 */
#include "interaction/MoveOnIPhoneX.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "services/AppSettings.h"

using namespace vl;

void MoveOnIPhoneX::Describe(Describer<MoveOnIPhoneX>& d) { d.field("moveBy", &MoveOnIPhoneX::moveBy); }
VL_COMPONENT(MoveOnIPhoneX)

void MoveOnIPhoneX::Start() {
    bool safeZones = AppSettings::HasSafeZones();
    Log::Info(std::string("MoveOnIPhoneX :: HasSafeZones = ") + (safeZones ? "true" : "false"));
    if (safeZones) transform()->SetLocalPosition(transform()->localPosition() + Vector3{moveBy.x, moveBy.y, 0});
}
