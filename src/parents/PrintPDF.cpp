/*
 * Asks the server to send the guide for the signed-in account and shows how it went. sendPDF
 * checks CanSend, copies what it needs from the account and makes the request; SendCompleted later
 * records the success on the account and updates the tab if it still exists. The e-mail label is
 * for display only: the request carries the token, the child's first name and the language.
 */
#include "parents/PrintPDF.h"

#include <mutex>

#include "learner/AccountManager.h"
#include "learner/WordProvider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "server/RequestManager.h"
#include "server/Task.h"
#include "services/LocalizationManager.h"

using namespace vl;

VL_COMPONENT(PrintPDF)

void PrintPDF::Describe(Describer<PrintPDF>& d) {
    d.field("objToActivate", &PrintPDF::objToActivate);
    d.field("objToDeactivate", &PrintPDF::objToDeactivate);
    d.field("email", &PrintPDF::email);
    d.field("errorLabel", &PrintPDF::errorLabel);
    d.field("errorHint", &PrintPDF::errorHint);
    d.field("sendButton", &PrintPDF::sendButton);
    d.message("sendPDF", &PrintPDF::sendPDF);
}

void PrintPDF::ShowSent(bool sent) {
    if (objToActivate) objToActivate->SetActive(sent);
    if (objToDeactivate) objToDeactivate->SetActive(!sent);
}

// Also turns the send button back on, whether it shows an error or clears one.
void PrintPDF::ShowError(bool failed) {
    if (errorLabel)
        errorLabel->SetText(failed ? LocalizationManager::Shared().GetLocalizableString("general.error") : "");
    if (errorHint) errorHint->SetActive(failed);
    if (sendButton) sendButton->SetIsEnabled(true);
}

void PrintPDF::Start() {
    ShowSent(false);
    ShowError(false);
    AccountManager& account = AccountManager::Shared();
    // A connected account without an e-mail gives an empty label.
    if (email && account.IsConnected()) email->SetText(account.EmailAccount().value_or(""));
}

// Needs a connected account and a word from GetWordDad; the word is only tested for being there.
bool PrintPDF::CanSend() {
    AccountManager& account = AccountManager::Shared();
    std::lock_guard<std::recursive_mutex> lock(AccountManager::Mutex());
    if (!account.IsConnected()) return false;
    WordProvider* words = WordProvider::Shared();
    return words && words->GetWordDad(true) != nullptr;
}

void PrintPDF::sendPDF() {
    if (!CanSend()) return;
    AccountManager& account = AccountManager::Shared();
    std::optional<std::string> token;
    std::optional<std::string> kidName;
    {
        // The values are copied out in this block so that the lock is released before the request
        // is made.
        std::lock_guard<std::recursive_mutex> lock(AccountManager::Mutex());
        token = account.TokenAccount();
        if (auto kid = account.CurrentKid()) kidName = kid->firstname;
    }
    // Must come before the button is turned off, because ShowError turns it on; swapped, a second
    // tap could send again during the request.
    ShowError(false);
    if (sendButton) sendButton->SetIsEnabled(false);
    // The reply may come after the tab is closed, so SendCompleted gets a reference it can test.
    Ref<PrintPDF> self(this);
    RequestManager::Shared().RequestVelloramArSend(token, kidName, AccountManager::Language(),
                                                   [self](const ResponseRequest& r) { SendCompleted(self, r); });
}

void PrintPDF::SendCompleted(Ref<PrintPDF> self, const ResponseRequest& response) {
    if (!response.SuccessRequest()) {
        Log::Info("PrintPDF :: the guide was not sent: " + response.Error().value_or("no reply"));
        // This brings the button back too, so the parent can try again.
        if (self) self->ShowError(true);
        return;
    }
    // The server has it, whether or not the tab is still open.
    {
        AccountManager& account = AccountManager::Shared();
        std::lock_guard<std::recursive_mutex> lock(AccountManager::Mutex());
        // With no user on the account by now, there is nothing to mark. The flag is set before
        // saving so that it is part of what is saved.
        if (auto user = account.User()) {
            user->PDFSent = true;
            account.SaveUserData();
        }
    }
    Log::Info("PrintPDF :: the guide is on its way");
    if (self) {
        self->ShowSent(true);
        // ShowSent leaves the button alone, so it is turned back on here.
        if (self->sendButton) self->sendButton->SetIsEnabled(true);
    }
}
