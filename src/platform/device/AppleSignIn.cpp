/*
 * Stands in for the sign-in service by queueing each request's failure callback and calling it at
 * the next Pump, never inside the request itself.
 */
#include "platform/device/AppleSignIn.h"

#include <vector>

namespace vl {

namespace {

constexpr const char* kNotSupported = "Sign in with Apple is not supported on this device";

class UnsupportedAppleSignIn : public AppleSignInService {
public:
    void OnCredentialsRevoked(std::function<void(const std::string&)>) override {}
    void GetCredentialState(const std::string&, StateDone, Failed failed) override { Later(std::move(failed)); }
    void SignIn(CredentialDone, Failed failed) override { Later(std::move(failed)); }
    void QuickSignIn(CredentialDone, Failed failed) override { Later(std::move(failed)); }
    void SignOut() override {}
    void Pump() override {
        std::vector<Failed> due;
        // Swapping the queue out lets a callback make a new request without changing the list
        // being walked; that answer waits for the next pump.
        due.swap(queued_);
        for (auto& f : due)
            if (f) f(kNotSupported);
    }

private:
    void Later(Failed f) { queued_.push_back(std::move(f)); }
    std::vector<Failed> queued_;
};

}  // namespace

std::unique_ptr<AppleSignInService> AppleSignInService::ForThisPlatform() {
    return std::make_unique<UnsupportedAppleSignIn>();
}

}  // namespace vl
