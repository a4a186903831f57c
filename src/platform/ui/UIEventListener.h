#pragma once
// Code-side handlers for an object's widget events, each receiving the
// object: UIEventListener::Get(go)->onPress.Add(...).
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace vl {

class UIEventListener : public Component {
public:
    static void Describe(Describer<UIEventListener>& d);
    // The object's listener, added when it has none.
    static UIEventListener* Get(GameObject* go);

    Event<GameObject*> onClick;
    Event<GameObject*, bool> onPress;
    Event<GameObject*, bool> onSelect;
    Event<GameObject*, Vector2> onDrag;
    Event<GameObject*> onDragStart;
    Event<GameObject*> onDragEnd;
    Event<GameObject*, GameObject*> onDrop;
    // A held pointer left the object (false) or came back over it (true).
    Event<GameObject*, bool> onDragOver;

    void Awake() override;
    void OnClick() { onClick(gameObject()); }
    void OnPress(bool down) { onPress(gameObject(), down); }
    void OnSelect(bool on) { onSelect(gameObject(), on); }
    void OnDrag(Vector2 d) { onDrag(gameObject(), d); }
    void OnDragStart() { onDragStart(gameObject()); }
    void OnDragEnd() { onDragEnd(gameObject()); }
    void OnDrop(GameObject* dragged) { onDrop(gameObject(), dragged); }
    void OnDragOut() { onDragOver(gameObject(), false); }
    void OnDragOver() { onDragOver(gameObject(), true); }
};

}  // namespace vl
