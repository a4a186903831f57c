#pragma once
// Pins an anchor of an object to an anchor of the camera's view (plus an
// offset) when created and, unless `onlyAtStart`, every frame after.
#include "interaction/AlignTool.h"
#include "interaction/SpriteBehaviorBase.h"

namespace vl {
class Camera;
}

class AlignOnCamera : public SpriteBehaviorBase {
public:
    static void Describe(vl::Describer<AlignOnCamera>& d);

    vl::Ref<vl::Transform> sourceToAlign;
    AlignTool::Anchor anchorType = AlignTool::Anchor::UpperLeft;
    vl::Ref<vl::Camera> cameraOntoAlign;
    AlignTool::Anchor cameraAnchorType = AlignTool::Anchor::UpperLeft;
    vl::Vector3 offset;
    bool onlyAtStart = true;

    void Awake() override;
    void Update() override { Align(); }

private:
    void Align();
};
