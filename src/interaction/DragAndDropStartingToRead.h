#pragma once
// A draggable of its own, never taken by a drop zone (zones look for
// ScriptDragAndDrop only): it returns home or stays where it is released.
// Beyond the plain draggable it can drag through a chosen camera, work in
// its parent's coordinates (then `startPosition` is local), move only
// vertically, and take the place where each drag starts as its new home.
#include "interaction/DraggableCore.h"
#include "platform/render/DataCodecs.h"

namespace vl {
class Camera;
}

enum class MyDragAndDropType { OnTriggerEnter = 1, OnMouseRelease = 2 };

VL_ENUM_NAMES(MyDragAndDropType, {"OnTriggerEnter", MyDragAndDropType::OnTriggerEnter},
              {"OnMouseRelease", MyDragAndDropType::OnMouseRelease})

class DragAndDropStartingToRead : public DraggableCore<MyDragAndDropType> {
public:
    static void Describe(vl::Describer<DragAndDropStartingToRead>& d);

    bool firstLetterMatch = false;
    bool constrainToY = false;
    bool saveStartPosOnDragStart = false;
    bool isLocal = false;
    vl::Ref<vl::Camera> cameraToUse;

    void Start() override { StartCore(); }
    // cameraToUse, else the main camera.
    vl::Camera* GetCamera() const;

    void OnMouseDown();
    void OnMouseDrag();
    void OnMouseUp();

protected:
    vl::Vector3 Position() const override;
    // The world position is set, then, with isLocal, the local one decides.
    void Place(const vl::Vector3& p) override;
    bool LocalMoves() const override { return isLocal; }
};
