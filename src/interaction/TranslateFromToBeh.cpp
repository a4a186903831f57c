/*
 * Reads both end points once, in world space, then lets a coroutine carry its own object between
 * them and run the base class's finish. A point that moves during the travel does not bend the
 * path.
 */
#include "interaction/TranslateFromToBeh.h"

#include "platform/core/Time.h"

using namespace vl;

void TranslateFromToBeh::Describe(Describer<TranslateFromToBeh>& d) {
    d.base<SpriteBehaviorBase>();
    d.field("startPoint", &TranslateFromToBeh::startPoint);
    d.field("startOffset", &TranslateFromToBeh::startOffset);
    d.field("endPoint", &TranslateFromToBeh::endPoint);
    d.field("endOffset", &TranslateFromToBeh::endOffset);
    d.field("speed", &TranslateFromToBeh::speed);
    d.message("TranslateFromTo", &TranslateFromToBeh::TranslateFromTo);
}
VL_COMPONENT(TranslateFromToBeh)

void TranslateFromToBeh::TranslateFromTo() {
    // With neither point set the offsets are relative to where the object stands: an end offset of
    // (0, 2, 0) lifts it two units.
    Transform* from = startPoint ? startPoint.get() : transform();
    Transform* to = endPoint ? endPoint.get() : transform();
    StartRoutine(Move(from->position() + startOffset, to->position() + endOffset));
}

Routine TranslateFromToBeh::Move(Vector3 start, Vector3 end) {
    float v = 0.f;
    for (;;) {
        transform()->SetPosition(Vector3::Lerp(start, end, Mathf::Clamp01(v)));
        v += Time::deltaTime * speed;
        co_await NextFrame();
        if (v > 1.f) break;
    }
    transform()->SetPosition(end);
    CallMessageFunc();
}
