#pragma once
// A button: pressing squeezes it a little (`pressedScale`), a click calls
// its bound methods and its code handlers. A button that is not enabled
// (`isEnabled` off) is drawn faded and ignores clicks.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/EventBinding.h"

namespace vl {

class UIButton : public Component {
public:
    static void Describe(Describer<UIButton>& d);

    std::vector<EventBinding> onClick;
    float pressedScale = 0.92f;
    // Code handlers, called after the bindings.
    Event<> onClickEvent;

    bool isEnabled() const { return isEnabled_; }
    void SetIsEnabled(bool on);
    // The button whose click is being handled (null outside a click).
    static UIButton* current();

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnPress(bool down);
    void OnClick();

private:
    void Squeeze(bool down);
    bool isEnabled_ = true;
    bool squeezed_ = false;
    Vector3 restScale_{1, 1, 1};
    std::vector<Color> restColors_;
};

}  // namespace vl
