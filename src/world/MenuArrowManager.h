#pragma once
// A left or right arrow of the garden: a tap moves the camera to the next
// stop on its side; it hides at the end of its side.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vl {
class Camera;
class UIWidget;
}  // namespace vl
class ScriptPan;

class MenuArrowManager : public vl::Component {
public:
    static void Describe(vl::Describer<MenuArrowManager>& d);

    vl::Ref<vl::Camera> cameraToMove;
    bool isLeftArrow = false;
    vl::Ref<MenuArrowManager> otherArrow;
    // The arrow's picture; the arrow's own widget is its tap area.
    vl::Ref<vl::UIWidget> arrow;
    vl::Ref<ScriptPan> camScriptPan;
    std::vector<vl::Ref<vl::Transform>> menuGamePositions;
    vl::Vector3 startScale;
    bool canClick = true;

    void Start() override;
    float GetCurrentPos();
    void RefreshArrows(bool pUpdateOtherArrow);
    void OnClick();
    float GetNextPosX();
    void OnMoveComplete();
    vl::Routine ReEnableClick();

private:
    void Show(bool visible);
};
