#pragma once
// A value from 0 to 1 shown by a filled foreground sprite; dragging along
// the slider's widget sets it.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace vl {

class UISprite;

class UISlider : public Component {
public:
    static void Describe(Describer<UISlider>& d);
    Ref<UISprite> foreground;
    Event<float> onChange;

    float value() const { return value_; }
    void SetValue(float v);

    void Awake() override;
    void OnPress(bool down);
    void OnDrag(Vector2 delta);

private:
    void FromPointer();
    float value_ = 0.f;
};

}  // namespace vl
