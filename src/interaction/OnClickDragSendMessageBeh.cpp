/*
 * Does the set-up for drag frames: Start borrows EnsureCollider from the press component and
 * clears the click flag before OnMouseDrag messages use it.
 */
#include "interaction/OnClickDragSendMessageBeh.h"

#include "interaction/OnClickDownSendMessageBeh.h"

using namespace vl;

void OnClickDragSendMessageBeh::Describe(Describer<OnClickDragSendMessageBeh>& d) {
    d.base<SpriteBehaviorBase>();
    d.field("soundToPlay", &OnClickDragSendMessageBeh::soundToPlay);
    d.field("soundLocked", &OnClickDragSendMessageBeh::soundLocked);
    d.field("volume", &OnClickDragSendMessageBeh::volume);
    // This key is onShotClick, while the press component has oneShotClick; the two are not
    // interchangeable.
    d.field("onShotClick", &OnClickDragSendMessageBeh::onShotClick);
    d.field("wasPreviouslyClicked", &OnClickDragSendMessageBeh::wasPreviouslyClicked);
    d.message("OnMouseDrag", &OnClickDragSendMessageBeh::OnMouseDrag);
}
VL_COMPONENT(OnClickDragSendMessageBeh)

void OnClickDragSendMessageBeh::Start() {
    EnsureCollider(gameObject());
    wasPreviouslyClicked = false;
}
