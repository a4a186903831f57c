#pragma once
// Every frame while the pointer pressed on the object's collider stays down:
// the steps of OnClickDownSendMessageBeh, with `onShotClick` as the one-shot
// flag (without it the message goes every such frame).
#include "interaction/SpriteBehaviorBase.h"

class OnClickDragSendMessageBeh : public SpriteBehaviorBase {
public:
    static void Describe(vl::Describer<OnClickDragSendMessageBeh>& d);

    std::shared_ptr<vl::AudioClip> soundToPlay;
    bool soundLocked = false;
    float volume = 1.f;
    bool onShotClick = true;
    bool wasPreviouslyClicked = false;

    void Start() override;
    void OnMouseDrag() { ClickAndSend(onShotClick, wasPreviouslyClicked, soundToPlay, volume, soundLocked); }
};
