#pragma once
// A check box, or one of a group of toggles (same `group` above 0) of which
// only one is on. A click switches it; a change shows or hides
// `activeSprite`, calls the code handlers and the bound methods with the
// new value, and sends "OnActivate" (bool) to its own object and to
// `eventReceiver`.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/EventBinding.h"

namespace vl {

class UIWidget;

class UIToggle : public Component {
public:
    static void Describe(Describer<UIToggle>& d);

    int group = 0;
    bool startsActive = false;
    bool optionCanBeNone = false;
    Ref<UIWidget> activeSprite;
    Ref<GameObject> eventReceiver;
    Event<bool> onChange;
    std::vector<EventBinding> onChangeBindings;

    bool value() const { return value_; }
    void Set(bool on, bool notify = true);
    static UIToggle* GetActiveToggle(int group);

    void Awake() override;
    void Start() override;
    void OnClick();

private:
    void Show();
    bool value_ = false;
    bool started_ = false;
};

}  // namespace vl
