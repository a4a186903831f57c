/*
 * Collects a parent's feedback and sends it to the server, switching between form, error and
 * success screens. The buttons find the form through a shared instance that exists from its Start
 * to its destruction. A send checks the e-mail address, builds the JSON with device and child
 * details, and passes it to the request manager, whose answer comes back through RequestCompleted.
 * The send button is switched off for the duration and comes back on when the address is refused
 * or the user asks to try again.
 */
#include "parents/FeedBackManager.h"

#include "learner/AccountManager.h"
#include "learner/KidData.h"
#include "onboarding/LoginChecks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/device/DeviceInfo.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "server/CheckErrorResponse.h"
#include "server/EncodeJSON.h"
#include "server/RequestManager.h"
#include "server/Task.h"
#include "services/AppSettings.h"
#include "services/LocalizationManager.h"
#include "services/LocalizedString.h"

using namespace vl;

VL_COMPONENT(FeedBackManager)
VL_COMPONENT(FeedBackButtons)

namespace {
FeedBackManager* gInstance = nullptr;

// A localised text with its written "\n" and "\t" made real; "" when the key has none.
std::string Localized(const std::string& key) {
    std::string text = LocalizationManager::Shared().GetLocalizableString(key);
    // The lookup is taken to give the key itself back when it has no text, so that case becomes an
    // empty string rather than a raw key on screen.
    return text == key ? "" : LocalizedString::Unescape(text);
}
}  // namespace

void FeedBackManager::Describe(Describer<FeedBackManager>& d) {
    d.field("mMail", &FeedBackManager::mMail);
    d.field("mPhone", &FeedBackManager::mPhone);
    d.field("mCommentaire", &FeedBackManager::mCommentaire);
    d.field("mSendButton", &FeedBackManager::mSendButton);
    d.field("mFeedbackScreen", &FeedBackManager::mFeedbackScreen);
    d.field("mFeedbackErrorScreen", &FeedBackManager::mFeedbackErrorScreen);
    d.field("mFeedbackSucceedScreen", &FeedBackManager::mFeedbackSucceedScreen);
    d.message("SendRequest", &FeedBackManager::SendRequest);
}

FeedBackManager* FeedBackManager::Shared() { return gInstance; }

void FeedBackManager::Start() {
    gInstance = this;
    // Prefills the address with the account's e-mail, or leaves it empty when there is none.
    if (mMail)
        if (auto* input = mMail->GetComponent<UIInput>()) input->SetValue(AccountManager::Shared().EmailAccount().value_or(""));
    mCommentTranslation = Localized("feedback.comment");
    // The button's own wording must be saved before ChangeDisplay, which writes it back whenever
    // the form is shown.
    if (mSendButton)
        if (auto* label = mSendButton->GetComponentInChildren<UILabel>(true)) sendLabel_ = label->text;
    ChangeDisplay(FeedbackDisplayMode::modeFeedback);
}

void FeedBackManager::OnDestroy() {
    // A newer form may already have taken over the shared pointer, so only the current holder
    // clears it.
    if (gInstance == this) gInstance = nullptr;
}

// Prefers what was typed into an input, falls back to a child label, and gives an empty string
// when the field is unset or has neither.
std::string FeedBackManager::Text(const Ref<GameObject>& field) const {
    if (!field) return "";
    if (auto* input = field->GetComponent<UIInput>()) return input->value();
    if (auto* label = field->GetComponentInChildren<UILabel>()) return label->text;
    return "";
}

void FeedBackManager::Update() {
    std::string comment = Text(mCommentaire);
    // The button shows only for a real comment: an empty field or one still holding the translated
    // prompt hides it.
    if (mSendButton) mSendButton->SetActive(!comment.empty() && comment != mCommentTranslation);
}

void FeedBackManager::ActivateSendButtonCollider(bool active) {
    if (!mSendButton) return;
    if (auto* button = mSendButton->GetComponent<UIButton>()) button->SetIsEnabled(active);
}

void FeedBackManager::SendRequest() {
    Log::Info("Sending Request.");
    std::string email = Text(mMail);
    std::string message = Text(mCommentaire);
    // FeedBackButtons switches the button off before calling this, so a refused address has to
    // switch it on again or the user could not retry after correcting it.
    if (!IsMailValid(email)) {
        ActivateSendButtonCollider(true);
        return;
    }
    if (mSendButton)
        if (auto* label = mSendButton->GetComponentInChildren<UILabel>()) label->SetText(Localized("download.loading"));
    std::string body = CreateFeedbackJSON(email, message);
    // The answer may arrive after the form has gone, so the callback tests its reference first.
    Ref<FeedBackManager> self(this);
    RequestManager::Shared().RequestFeedback(body, [self](const ResponseRequest& r) {
        if (self) self->RequestCompleted(r);
    });
}

void FeedBackManager::ChangeDisplay(FeedbackDisplayMode mode) {
    // Back on the form, the send button no longer says it is sending.
    if (mode == FeedbackDisplayMode::modeFeedback && mSendButton && !sendLabel_.empty())
        if (auto* label = mSendButton->GetComponentInChildren<UILabel>(true)) label->SetText(sendLabel_);
    // Each screen is compared with the same mode, so showing one hides the other two.
    if (mFeedbackScreen) mFeedbackScreen->SetActive(mode == FeedbackDisplayMode::modeFeedback);
    if (mFeedbackErrorScreen) mFeedbackErrorScreen->SetActive(mode == FeedbackDisplayMode::modeError);
    if (mFeedbackSucceedScreen) mFeedbackSucceedScreen->SetActive(mode == FeedbackDisplayMode::modeCompleted);
}

// Besides returning the verdict it colours the object named "Background" beside the mail field:
// white for a valid address, red for a refused one. If any link in that chain is missing, only the
// colouring is skipped.
bool FeedBackManager::IsMailValid(const std::string& address) {
    bool ok = LoginChecks::IsMailValid(address);
    if (mMail)
        if (Transform* parent = mMail->transform()->parent())
            if (Transform* bg = parent->Find("Background"))
                if (auto* sprite = bg->gameObject()->GetComponent<UISprite>())
                    sprite->color = ok ? Color::white() : Color(1, 0, 0, 1);
    return ok;
}

std::string FeedBackManager::Context() {
    std::string context = std::string("Game: ") + AppSettings::appName + "\nDevice: " + DeviceInfo::deviceName() + " " +
                          DeviceInfo::deviceModel() + " " + DeviceInfo::operatingSystem();
    // Held until the return, because the child's name and id are read from shared account data.
    std::lock_guard<std::recursive_mutex> lock(AccountManager::Mutex());
    if (auto kid = AccountManager::Shared().CurrentKid())
        context += "\nKid: " + kid->firstname.value_or("") + " " + kid->id.value_or("");
    return context;
}

std::string FeedBackManager::CreateFeedbackJSON(const std::string& email, const std::string& message) {
    std::string phone = Text(mPhone);
    // An empty phone field is passed as no value rather than as an empty string.
    return EncodeJSON::CreateParam_FeedBackJSON(AccountManager::Shared().TokenAccount(), email,
                                                phone.empty() ? std::nullopt : std::optional<std::string>(phone),
                                                message, Context());
}

void FeedBackManager::RequestCompleted(const ResponseRequest& response) {
    Log::Info("Request Completed.");
    if (response.SuccessRequest()) {
        ChangeDisplay(FeedbackDisplayMode::modeCompleted);
        return;
    }
    // The check reports an unauthorised answer by throwing; it is caught here just to be logged,
    // and every failure, with or without error details, ends on the error screen.
    if (response.Error()) {
        try {
            CheckErrorResponse::CheckUnauthorizedException(*response.Error());
        } catch (const UnauthorizedAccessException& e) {
            Log::Info("Feedback: ScriptConnectWithEmail => Enter : " + e.Message());
        }
    }
    ChangeDisplay(FeedbackDisplayMode::modeError);
}

void FeedBackButtons::Describe(Describer<FeedBackButtons>& d) { d.message("OnClick", &FeedBackButtons::OnClick); }

// One component serves both buttons and tells them apart by the object's name, so renaming either
// object in the scene would leave it without effect. With no form alive the click is only logged.
void FeedBackButtons::OnClick() {
    const std::string& name = gameObject()->name();
    Log::Info(name + " Clicked.");
    FeedBackManager* form = FeedBackManager::Shared();
    if (!form) return;
    if (name == "SendButton") {
        // Switched off before sending, so that a second press cannot send the same feedback twice
        // while the request is running.
        form->ActivateSendButtonCollider(false);
        form->SendRequest();
    } else if (name == "SendAgainButton") {
        form->ActivateSendButtonCollider(true);
        form->ChangeDisplay(FeedbackDisplayMode::modeFeedback);
    }
}
