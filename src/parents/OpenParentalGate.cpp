/*
 * Both tap messages end in Open, which shows the gate with a callback that sends the configured
 * message.
 */
#include "parents/OpenParentalGate.h"

#include "parents/MenuEquation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

VL_COMPONENT(OpenParentalGate)

void OpenParentalGate::Describe(vl::Describer<OpenParentalGate>& d) {
    d.field("gate", &OpenParentalGate::gate);
    d.field("target", &OpenParentalGate::target);
    d.messageField("message", &OpenParentalGate::message);
    d.message("OnMouseUpAsButton", &OpenParentalGate::OnMouseUpAsButton);
    d.message("OnClick", &OpenParentalGate::OnClick);
}

void OpenParentalGate::Open() {
    if (!gate) {
        vl::Log::Error("OpenParentalGate :: Open :: no gate");
        return;
    }
    // Showing it again would replace the question and the callback in progress.
    if (gate->IsShown()) return;
    // The callback holds its own copies, so it does not reach back into this button when it runs
    // later.
    vl::Ref<vl::GameObject> to = target;
    std::string what = message;
    gate->Show([to, what] {
        vl::Log::Info("OpenParentalGate :: passed");
        if (to && !what.empty()) to->SendMessage(what, {}, vl::SendMessageOptions::RequireReceiver);
    });
}
