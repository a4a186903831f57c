#pragma once
// Base of the small one-shot behaviours: each does one thing to its object
// and, when done, sends one configured message to one configured object.
// Exercise code adds them at run time, sets these fields and chains them by
// their finish messages, so the names and defaults are an interface.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class SpriteBehaviorBase : public vl::Component {
public:
    static void Describe(vl::Describer<SpriteBehaviorBase>& d);

    std::string messageToSendWhenFinish;
    // The message's argument; without one the message goes bare.
    vl::Ref<vl::GameObject> parameterToSendWhenFinish;
    // Empty when sending: the own object, kept from then on.
    vl::Ref<vl::GameObject> messageDestination;
    bool forceDestinationGameObjectActivation = false;
    bool activateAtStart = false;
    bool removeAtEnd = false;

    void Start() override;
    virtual void ActionToDoAtStart() {}
    // The finish: the message, then the removal of this component when asked.
    void CallMessageFunc();

protected:
    // The press of the click members: a one-shot member switches itself off
    // on its second press; a sound plays unless one still plays; then the finish.
    void ClickAndSend(bool oneShot, bool& wasPreviouslyClicked, const std::shared_ptr<vl::AudioClip>& sound,
                      float volume, bool& soundLocked);

private:
    vl::Routine LockSound(float seconds, bool* soundLocked);
};
