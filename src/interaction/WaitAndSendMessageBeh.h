#pragma once
// Waits `timeToWait` seconds, then finishes. "WaitAndSend" starts it.
#include "interaction/SpriteBehaviorBase.h"

class WaitAndSendMessageBeh : public SpriteBehaviorBase {
public:
    static void Describe(vl::Describer<WaitAndSendMessageBeh>& d);

    float timeToWait = 2.f;

    void ActionToDoAtStart() override { WaitAndSend(); }
    void WaitAndSend();

private:
    vl::Routine WaitThenSend(float seconds);
};
