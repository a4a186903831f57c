#pragma once
// A press on the object's collider plays a sound (when one is set and not
// still playing) and finishes. One-shot by default: the second press
// switches the component off and later presses do nothing.
#include "interaction/SpriteBehaviorBase.h"

class OnClickDownSendMessageBeh : public SpriteBehaviorBase {
public:
    static void Describe(vl::Describer<OnClickDownSendMessageBeh>& d);

    std::shared_ptr<vl::AudioClip> soundToPlay;
    float volume = 1.f;
    bool soundLocked = false;
    bool oneShotClick = true;
    bool wasPreviouslyClicked = false;

    void Start() override;
    void OnMouseDown() { ClickAndSend(oneShotClick, wasPreviouslyClicked, soundToPlay, volume, soundLocked); }
};

// Gives an object a box collider when it has no collider, so a tap can reach it.
void EnsureCollider(vl::GameObject* go);
