/*
 * Holds the common start and finish of the behaviours. Start may launch the subclass's action, and
 * CallMessageFunc ends it by sending the configured message and, if asked, destroying the
 * component. ClickAndSend puts a one-shot guard and a sound lock in front of that same finish.
 */
#include "interaction/SpriteBehaviorBase.h"

#include "services/AudioManager.h"

using namespace vl;

void SpriteBehaviorBase::Describe(Describer<SpriteBehaviorBase>& d) {
    d.messageField("messageToSendWhenFinish", &SpriteBehaviorBase::messageToSendWhenFinish);
    d.field("parameterToSendWhenFinish", &SpriteBehaviorBase::parameterToSendWhenFinish);
    d.field("messageDestination", &SpriteBehaviorBase::messageDestination);
    d.field("forceDestinationGameObjectActivation", &SpriteBehaviorBase::forceDestinationGameObjectActivation);
    d.field("activateAtStart", &SpriteBehaviorBase::activateAtStart);
    d.field("removeAtEnd", &SpriteBehaviorBase::removeAtEnd);
}
VL_COMPONENT(SpriteBehaviorBase)

void SpriteBehaviorBase::Start() {
    if (activateAtStart) ActionToDoAtStart();
}

void SpriteBehaviorBase::CallMessageFunc() {
    if (!messageToSendWhenFinish.empty()) {
        if (!messageDestination) messageDestination = gameObject();
        GameObject* receiver = messageDestination.get();
        // Comes before the send, so that the receiver is already switched on when the message
        // reaches it.
        if (forceDestinationGameObjectActivation) receiver->SetActive(true);
        if (GameObject* parameter = parameterToSendWhenFinish.get())
            receiver->SendMessage(messageToSendWhenFinish, Value(parameter));
        else
            receiver->SendMessage(messageToSendWhenFinish);
    }
    if (removeAtEnd) Object::Destroy(this);
}

void SpriteBehaviorBase::ClickAndSend(bool oneShot, bool& wasPreviouslyClicked, const std::shared_ptr<AudioClip>& sound,
                                      float volume, bool& soundLocked) {
    if (oneShot) {
        // The first press sets the flag and goes on; the second plays nothing, sends nothing and
        // disables the component.
        if (wasPreviouslyClicked) {
            SetEnabled(false);
            return;
        }
        wasPreviouslyClicked = true;
    }
    if (sound && !soundLocked) {
        AudioManager::PlaySoundClip(sound, volume);
        // The lock lasts as long as the clip; a press during that time is silent but still sends
        // the message.
        StartRoutine(LockSound(sound->length(), &soundLocked));
    }
    CallMessageFunc();
}

Routine SpriteBehaviorBase::LockSound(float seconds, bool* soundLocked) {
    // The flag is a field of the member that owns this routine, which stops with it.
    *soundLocked = true;
    co_await Wait(seconds);
    *soundLocked = false;
}
