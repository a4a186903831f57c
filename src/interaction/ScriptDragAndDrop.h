#pragma once
// The draggable object of the exercises: the pointer moves it in the
// camera's plane, drop zones take it (when it enters them, or on release
// among those it entered), and a drop that no zone takes can send it gliding
// home. It needs a 3D collider (pointer events, the zones' triggers) and a
// 3D body, which it makes kinematic and frozen in z.
#include "interaction/DraggableCore.h"
#include "platform/render/DataCodecs.h"

enum class DragAndDropType { OnTriggerEnter = 1, OnMouseRelease = 2 };

VL_ENUM_NAMES(DragAndDropType, {"OnTriggerEnter", DragAndDropType::OnTriggerEnter},
              {"OnMouseRelease", DragAndDropType::OnMouseRelease})

class ScriptDragAndDrop : public DraggableCore<DragAndDropType> {
public:
    static void Describe(vl::Describer<ScriptDragAndDrop>& d);

    void Start() override { StartCore(); }

    // Pointer events.
    void OnMouseDown();
    void OnMouseDrag();
    void OnMouseUp();
};
