#pragma once
// Schedules the destruction of its whole object and finishes at once, so its
// message goes out before the object does. It starts by itself unless
// `startOnDestroyTimerMessage`, which waits for "DestroyTimerMessage".
#include "interaction/SpriteBehaviorBase.h"

class AutoDestroyAfterTimerBeh : public SpriteBehaviorBase {
public:
    static void Describe(vl::Describer<AutoDestroyAfterTimerBeh>& d);

    float timeBeforeDestroy = 10.f;
    float currentTime = 0.f;
    bool startOnDestroyTimerMessage = false;

    void Start() override;
    void DestroyTimerMessage() { DestroyTimerMessage(timeBeforeDestroy); }
    void DestroyTimerMessage(float timeToWait);
};
