#pragma once
// A press-and-hold bubble: held down, the popup grows into view after
// `appearDelay`; let go (or slid off), it shrinks away after `closeDelay`.
// Each gesture cancels the one before, so only the last one counts.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Popup : public vl::Component {
public:
    static void Describe(vl::Describer<Popup>& d);

    vl::Ref<vl::GameObject> popup;
    float appearDelay = 0.5f;
    float closeDelay = 1.f;
    float animTime = 0.4f;
    bool pressed = false;

    void Start() override;
    void OnDestroy() override;
    void OnPressed();
    void OnReleased();
    void OnMouseExit();
    void ReleasePopup();

private:
    void OnWidgetPress(vl::GameObject*, bool down) { down ? OnPressed() : OnReleased(); }
    void OnWidgetDragOver(vl::GameObject*, bool over) { if (!over) OnMouseExit(); }
    vl::Routine ShowPopup();
    vl::Routine HidePopup();
};
