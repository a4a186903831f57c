#pragma once
// Shrinks (or grows) a widget by `kScaleClicked` while it is pressed, through
// the widget kit's press event and the pointer events of its collider alike.
#include "platform/core/Component.h"

class ScaleOnClic : public vl::Component {
public:
    static void Describe(vl::Describer<ScaleOnClic>& d);

    float kScaleClicked = 1.f;
    // Default: its own object.
    vl::Ref<vl::GameObject> tweenScale;

    void Start() override;
    void OnDestroy() override;
    void OnMouseDown() { Pressed(); }
    void OnMouseUp() { Released(); }

private:
    void OnWidgetPress(vl::GameObject* go, bool pressed);
    void Pressed();
    void Released();
    vl::Transform* Scaled() const;
    vl::Ref<vl::Component> listener_;
};
