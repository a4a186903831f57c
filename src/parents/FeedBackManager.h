#pragma once
// The parents' feedback form: their e-mail (from the account), an optional
// phone number and a comment, sent as a support ticket with a short context
// (the app, the device, the current child); then a success or an error
// screen. The body carries the sign-in token: it never reaches the log.
#include <string>

#include "platform/core/Component.h"

class ResponseRequest;

enum class FeedbackDisplayMode { modeFeedback = 0, modeError = 1, modeCompleted = 2 };

class FeedBackManager : public vl::Component {
public:
    static void Describe(vl::Describer<FeedBackManager>& d);
    std::string mCommentTranslation;
    vl::Ref<vl::GameObject> mMail;
    vl::Ref<vl::GameObject> mPhone;
    vl::Ref<vl::GameObject> mCommentaire;
    vl::Ref<vl::GameObject> mSendButton;
    vl::Ref<vl::GameObject> mFeedbackScreen;
    vl::Ref<vl::GameObject> mFeedbackErrorScreen;
    vl::Ref<vl::GameObject> mFeedbackSucceedScreen;

    // The form that started last (null when none is alive).
    static FeedBackManager* Shared();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void ActivateSendButtonCollider(bool active);
    void SendRequest();
    void ChangeDisplay(FeedbackDisplayMode mode);
    bool IsMailValid(const std::string& address);
    std::string CreateFeedbackJSON(const std::string& email, const std::string& message);
    void RequestCompleted(const ResponseRequest& response);
    // The context line of the ticket: the app, the device, and the child when there is one.
    static std::string Context();

private:
    std::string Text(const vl::Ref<vl::GameObject>& field) const;
    std::string sendLabel_;
};

// On "SendButton" and "SendAgainButton": told apart by their object's name.
class FeedBackButtons : public vl::Component {
public:
    static void Describe(vl::Describer<FeedBackButtons>& d);
    void OnClick();
};
