#pragma once
// The offer of the printable parents' guide, sent by the server to the
// account's e-mail once the current child owns the word "daddy" stands for.
// The confirmation shows only when the server has taken the request; a
// refusal, a time-out or no network shows the error and keeps the offer.
// The request body carries the sign-in token: nothing of it is logged.
#include "platform/core/Component.h"

namespace vl {
class UIButton;
class UILabel;
}
class ResponseRequest;

class PrintPDF : public vl::Component {
public:
    static void Describe(vl::Describer<PrintPDF>& d);
    // The confirmation, shown once the server has the request.
    vl::Ref<vl::GameObject> objToActivate;
    // The offer, hidden once the server has the request.
    vl::Ref<vl::GameObject> objToDeactivate;
    vl::Ref<vl::UILabel> email;
    // Says "general.error" after a failed send; empty otherwise.
    vl::Ref<vl::UILabel> errorLabel;
    // What to do about it, shown with the error.
    vl::Ref<vl::GameObject> errorHint;
    // Takes no second tap while the server has not answered: one guide, one e-mail.
    vl::Ref<vl::UIButton> sendButton;

    void Start() override;
    void sendPDF();
    // Whether the guide can be asked for: signed in, and the word in the current child's box.
    static bool CanSend();

private:
    static void SendCompleted(vl::Ref<PrintPDF> self, const ResponseRequest& response);
    void ShowSent(bool sent);
    void ShowError(bool failed);
};
