/*
 * Corrects only the world y in LateUpdate, and skips the write when the height already matches.
 */
#include "interaction/LockHeight.h"

#include "platform/core/Transform.h"

using namespace vl;

void LockHeight::Describe(Describer<LockHeight>& d) { d.field("heightLock", &LockHeight::heightLock); }
VL_COMPONENT(LockHeight)

void LockHeight::LateUpdate() {
    Vector3 p = transform()->position();
    if (p.y != heightLock) transform()->SetPosition({p.x, heightLock, p.z});
}
