#pragma once
// The generic tappable object of the exercises: on one pointer event (press,
// release, or release over the element) it sends `function` to `target`
// with `gameObjectAsParam` (both default to its own object), and it grows by
// `scaleOnClick` while pressed.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/DataCodecs.h"

enum class MouseInteraction { OnMouseDown = 0, OnMouseUp = 1, OnMouseUpAsButton = 2 };

VL_ENUM_NAMES(MouseInteraction, {"OnMouseDown", MouseInteraction::OnMouseDown},
              {"OnMouseUp", MouseInteraction::OnMouseUp}, {"OnMouseUpAsButton", MouseInteraction::OnMouseUpAsButton})

class ScriptClickableElement : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptClickableElement>& d);

    bool isClickable = true;
    vl::Ref<vl::GameObject> gameObjectAsParam;
    std::string function;
    vl::Ref<vl::GameObject> target;
    MouseInteraction interaction = MouseInteraction::OnMouseDown;
    // Relative growth while pressed: 0.1 is 110 %.
    float scaleOnClick = 0.f;
    vl::Vector3 scaleDefault;

    void Awake() override;
    void CallFunction(MouseInteraction currentInteraction);

    void OnMouseDown();
    void OnMouseUp();
    void OnMouseUpAsButton();

private:
    void Released(MouseInteraction interactionOfRelease);
};
