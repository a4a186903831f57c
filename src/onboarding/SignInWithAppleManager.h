#pragma once
// Apple sign-in: the Apple user identifier is sent as the account password
// of the ordinary sign-in request; the e-mail address comes from Apple's
// credential or, when Apple does not give it, from the server's user-id
// exchange. The identifier is kept in the secure store ("AppleUserId"), the
// address in the preferences ("AppleUserEmailKey"), so that the next start
// signs in again without a question.
//
// The component lives on a persistent object made on first use. The service
// itself is an iPhone's only (vl::AppleSignInService); elsewhere it is "not
// supported", the Apple button stays hidden and nothing runs. Its answers
// are pumped each frame, on the main thread.
//
// The user-id exchange is the server's own: it gives an account's address to
// whoever presents the identifier. The identifier therefore never leaves the
// secure store but for the server, and never reaches the log.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/device/AppleSignIn.h"
#include "platform/device/DeviceInfo.h"
#include "server/Task.h"

class SignInWithAppleManager : public vl::Component {
public:
    using SignInWithAppleButtonResult = std::function<void()>;
    static void Describe(vl::Describer<SignInWithAppleManager>& d);

    static constexpr const char* USER_ID_KEY = "AppleUserId";
    static constexpr const char* EMAIL_KEY = "AppleUserEmailKey";
    static constexpr const char* POPUP = "Prefabs/SignInWithAppleCanvas";
    static constexpr int kPopupSortingOrder = 5000;

    static SignInWithAppleManager& Instance();
    // False while an interactive sign-in runs; true once it ended, whichever way.
    static inline bool signInFinished = false;

    void Init();
    bool SignInWithAppleSupported() const;
    void SignInWithApple();
    void SignInSilently();
    void CheckUpCredentials();
    void SetupSignedInWithCredential(const std::optional<vl::AppleCredential>& credential);
    void RequestComplete(const ResponseRequest& response);
    void DeleteCredentials();
    void ShowPopup(const std::string& title, const std::string& subtitle, SignInWithAppleButtonResult callback);
    void ClosePopup();
    void Logout();
    void ShowSettingsThenClose();

    void Update() override;
    vl::GameObject* popupBox() const { return popupBox_.get(); }

    // Whether a platform has the service: an iPhone whose system's major version is 13 or later.
    static bool SupportedOn(vl::RuntimePlatform platform, const std::string& operatingSystem);
    // Tests: a scripted service, and whether the device counts as supported; null goes back to the platform's.
    static void UseServiceForTests(std::unique_ptr<vl::AppleSignInService> service, bool supported);

private:
    vl::Routine GetEmailFromWebServer(std::string userId);
    vl::Routine SetCredentialsToWebServer(std::string email, std::string userId);
    vl::AppleSignInService& Service();
    // An interactive sign-in ended without an account.
    void EndWithPopup();
    Task::Callback Reply();

    static inline vl::Ref<SignInWithAppleManager> instance;
    static inline std::unique_ptr<vl::AppleSignInService> testService;
    static inline std::optional<bool> supportedForTests;
    std::unique_ptr<vl::AppleSignInService> service_;
    bool initialised_ = false;
    vl::Ref<vl::GameObject> popupBox_;
};
