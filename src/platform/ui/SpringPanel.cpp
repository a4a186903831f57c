/*
 * Eases a panel to a target local position, one step a frame. Begin reuses or adds the object's
 * spring and enables it; Update passes each step to UIScrollView::MovePanel and disables the
 * component on arrival.
 */
#include "platform/ui/SpringPanel.h"

#include "platform/anim/SpringPosition.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIScrollView.h"

namespace vl {

VL_COMPONENT(SpringPanel)

void SpringPanel::Describe(Describer<SpringPanel>& d) {
    d.field("target", &SpringPanel::target);
    d.field("strength", &SpringPanel::strength);
}

SpringPanel* SpringPanel::Begin(GameObject* go, const Vector3& localPosition, float strength) {
    if (!go) return nullptr;
    auto* sp = go->GetComponent<SpringPanel>();
    if (!sp) sp = go->AddComponent<SpringPanel>();
    sp->target = localPosition;
    sp->strength = strength;
    sp->SetEnabled(true);
    return sp;
}

void SpringPanel::Update() {
    Transform* t = transform();
    Vector3 cur = t->localPosition();
    Vector3 next = Vector3::Lerp(cur, target, SpringPosition::SpringLerp(strength, Time::deltaTime));
    // The distance is squared, so within 0.01 units counts as arrived and the last step lands
    // exactly on the target.
    bool done = (next - target).sqrMagnitude() < 1e-4f;
    if (done) next = target;
    UIScrollView::MovePanel(gameObject(), next - cur);
    if (done) {
        // Switched off before the event, so a handler that calls Begin again keeps its new run.
        SetEnabled(false);
        onFinished();
    }
}

}  // namespace vl
