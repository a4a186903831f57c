#pragma once
// Apple's sign-in service, which exists on an iPhone only. The game talks to
// it through this interface; its answers are queued by the service and
// handed over, on the main thread, each time Pump() is called (once a frame).
// On this platform the service is "not supported": every request answers
// with an error at the next pump and nothing else happens.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vl {

enum class AppleCredentialState { Authorized, Revoked, NotFound, Undetermined };

struct AppleCredential {
    enum class Kind { AppleId, Password, Other };
    Kind kind = Kind::AppleId;
    // The user identifier (Apple id credentials) or the user name (password credentials).
    std::optional<std::string> user;
    std::optional<std::string> email;
};

class AppleSignInService {
public:
    using CredentialDone = std::function<void(const AppleCredential&)>;
    using StateDone = std::function<void(AppleCredentialState)>;
    using Failed = std::function<void(const std::string& description)>;

    virtual ~AppleSignInService() = default;

    virtual void OnCredentialsRevoked(std::function<void(const std::string&)> callback) = 0;
    virtual void GetCredentialState(const std::string& userId, StateDone done, Failed failed) = 0;
    // Asks the parent, with the full name and e-mail address requested.
    virtual void SignIn(CredentialDone done, Failed failed) = 0;
    // Without a question: the credential the device already holds.
    virtual void QuickSignIn(CredentialDone done, Failed failed) = 0;
    virtual void SignOut() = 0;
    // Runs the answers queued since the last pump.
    virtual void Pump() = 0;

    // The service of this platform.
    static std::unique_ptr<AppleSignInService> ForThisPlatform();
};

}  // namespace vl
