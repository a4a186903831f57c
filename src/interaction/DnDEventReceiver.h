#pragma once
// Turns a draggable's callbacks into messages to `target`: "OnDragStart",
// "OnDragEnd", "OnPositionRestored", and "OnDrop" with the zone's object.
#include "platform/core/Component.h"

class ScriptDragAndDrop;

class DnDEventReceiver : public vl::Component {
public:
    static void Describe(vl::Describer<DnDEventReceiver>& d);

    // Default: the draggable on its own object.
    vl::Ref<ScriptDragAndDrop> dragger;
    // Default: its own object.
    vl::Ref<vl::GameObject> target;

    void Start() override;
    void OnDestroy() override;

private:
    void DragStarted();
    void DragEnded();
    void PositionRestored();
    void Dropped();
    void Send(const char* message, const vl::Value& arg = {});
    // The draggable subscribed to, kept for the unsubscription.
    vl::Ref<ScriptDragAndDrop> subscribed_;
};
