/*
 * Passes a gain of focus on as a message to another object; losing focus sends nothing.
 */
#include "interaction/InputHandler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

using namespace vl;

void InputHandler::Describe(Describer<InputHandler>& d) {
    d.field("target", &InputHandler::target);
    d.messageField("message", &InputHandler::message);
    d.message("OnSelect", &InputHandler::OnSelect);
}
VL_COMPONENT(InputHandler)

void InputHandler::OnSelect(bool isSelected) {
    if (!isSelected) return;
    // Without a target the selection ends in a logged error that names the message and this
    // object.
    if (!target) {
        Log::Error("InputHandler :: OnSelect: no target for " + message + " on " + name());
        return;
    }
    target->SendMessage(message, SendMessageOptions::RequireReceiver);
}
