/*
 * Answers the trigger message registered below: when the other collider's own object carries a
 * button that allows it, its touch-down hook is called directly. Parents are not searched, and a
 * null collider is ignored.
 */
#include "interaction/MultiTouchDraggedCollider.h"

#include "interaction/MultiTouchButton.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

using namespace vl;

void MultiTouchDraggedCollider::Describe(Describer<MultiTouchDraggedCollider>& d) {
    d.field("fingerId", &MultiTouchDraggedCollider::fingerId);
    d.message("OnTriggerEnter2D", &MultiTouchDraggedCollider::OnTriggerEnter2D);
}
VL_COMPONENT(MultiTouchDraggedCollider)

void MultiTouchDraggedCollider::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    auto* button = other->GetComponent<MultiTouchButton>();
    if (button && button->canBeTriggeredOver) button->OnTouchDown();
}
