/*
 * Readies the object for presses: Start makes sure there is a collider and clears the click flag,
 * then each OnMouseDown message hands this component's own fields to ClickAndSend.
 */
#include "interaction/OnClickDownSendMessageBeh.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"

using namespace vl;

void OnClickDownSendMessageBeh::Describe(Describer<OnClickDownSendMessageBeh>& d) {
    d.base<SpriteBehaviorBase>();
    d.field("soundToPlay", &OnClickDownSendMessageBeh::soundToPlay);
    d.field("volume", &OnClickDownSendMessageBeh::volume);
    d.field("soundLocked", &OnClickDownSendMessageBeh::soundLocked);
    d.field("oneShotClick", &OnClickDownSendMessageBeh::oneShotClick);
    d.field("wasPreviouslyClicked", &OnClickDownSendMessageBeh::wasPreviouslyClicked);
    d.message("OnMouseDown", &OnClickDownSendMessageBeh::OnMouseDown);
}
VL_COMPONENT(OnClickDownSendMessageBeh)

void EnsureCollider(GameObject* go) {
    if (!go->GetComponent<Collider>()) go->AddComponent<BoxCollider>();
}

void OnClickDownSendMessageBeh::Start() {
    EnsureCollider(gameObject());
    // The flag is also a described field, so a value of true set there would count as an earlier
    // press.
    wasPreviouslyClicked = false;
}
