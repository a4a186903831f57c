/*
 * Start fills in the missing references and subscribes four handlers to the draggable's events;
 * the handlers hand their message to Send, which passes it to `target`. OnDestroy removes the same
 * four, so the draggable does not keep calling a receiver that is gone. A handler added in Start
 * needs its matching removal there.
 */
#include "interaction/DnDEventReceiver.h"

#include "interaction/ScriptDragAndDrop.h"
#include "interaction/ScriptDropZone.h"
#include "platform/core/GameObject.h"

using namespace vl;

void DnDEventReceiver::Describe(Describer<DnDEventReceiver>& d) {
    d.field("dragger", &DnDEventReceiver::dragger);
    d.field("target", &DnDEventReceiver::target);
}
VL_COMPONENT(DnDEventReceiver)

void DnDEventReceiver::Start() {
    if (!dragger) dragger = GetComponent<ScriptDragAndDrop>();
    if (!target) target = gameObject();
    if (!dragger) return;
    dragger->OnDragStart.Add(this, &DnDEventReceiver::DragStarted);
    dragger->OnDragEnd.Add(this, &DnDEventReceiver::DragEnded);
    dragger->OnRestorePosition.Add(this, &DnDEventReceiver::PositionRestored);
    dragger->OnDrop.Add(this, &DnDEventReceiver::Dropped);
    // `dragger` is public and may be changed later; this copy keeps the unsubscription aimed at
    // the draggable that holds the handlers.
    subscribed_ = dragger;
}

void DnDEventReceiver::OnDestroy() {
    // The draggable may go in the same sweep: only a live one is touched.
    if (!subscribed_) return;
    subscribed_->OnDragStart.Remove(this, &DnDEventReceiver::DragStarted);
    subscribed_->OnDragEnd.Remove(this, &DnDEventReceiver::DragEnded);
    subscribed_->OnRestorePosition.Remove(this, &DnDEventReceiver::PositionRestored);
    subscribed_->OnDrop.Remove(this, &DnDEventReceiver::Dropped);
}

void DnDEventReceiver::Send(const char* message, const Value& arg) {
    // Marked for destruction, it already says nothing.
    if (!alive() || !target) return;
    target->SendMessage(message, arg);
}

void DnDEventReceiver::DragStarted() { Send("OnDragStart"); }
void DnDEventReceiver::DragEnded() { Send("OnDragEnd"); }
void DnDEventReceiver::PositionRestored() { Send("OnPositionRestored"); }

void DnDEventReceiver::Dropped() {
    // The zone is read when the drop is reported; without a draggable or a zone the message still
    // goes out, with a null object.
    GameObject* zone = dragger && dragger->dropZone ? dragger->dropZone->gameObject() : nullptr;
    Send("OnDrop", Value(zone));
}
