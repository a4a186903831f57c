/*
 * Registers the widget messages that this component turns into code-side events. Get is the way
 * in: it finds or adds the listener, and Awake makes the object touchable so that messages can
 * reach it.
 */
#include "platform/ui/UIEventListener.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIWidget.h"

namespace vl {

VL_COMPONENT(UIEventListener)

void UIEventListener::Describe(Describer<UIEventListener>& d) {
    d.message("OnClick", &UIEventListener::OnClick);
    d.message("OnPress", &UIEventListener::OnPress);
    d.message("OnSelect", &UIEventListener::OnSelect);
    d.message("OnDrag", &UIEventListener::OnDrag);
    d.message("OnDragStart", &UIEventListener::OnDragStart);
    d.message("OnDragEnd", &UIEventListener::OnDragEnd);
    d.message("OnDrop", &UIEventListener::OnDrop);
    d.message("OnDragOut", &UIEventListener::OnDragOut);
    d.message("OnDragOver", &UIEventListener::OnDragOver);
}

UIEventListener* UIEventListener::Get(GameObject* go) {
    // A null object gives a null result, so callers that chain on Get need a real object.
    if (!go) return nullptr;
    if (auto* l = go->GetComponent<UIEventListener>()) return l;
    return go->AddComponent<UIEventListener>();
}

void UIEventListener::Awake() { MakeTouchable(gameObject()); }

}  // namespace vl
