#include "onboarding/LoginChecks.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include "platform/core/Log.h"
#include "platform/ui/Utf8.h"
#include "server/CheckErrorResponse.h"

namespace {
// ICU counts matcher work in steps of about ten thousand operations: a few
// hundred typed characters need a handful.
constexpr int32_t kStepLimit = 20;
}  // namespace

// The conditionals of the usual form of this pattern ("(?(\")A|B)") are written
// as lookaheads, which ICU has: "(?:(?=\")A|(?!\")B)".
const char* const LoginChecks::kMailPattern =
    R"(^(?:(?=")("[^"]+?"@)|(?!")(([0-9a-z]((\.(?!\.))|[-!#\$%&'\*\+/=\?\^`\{\}\|~\w])*)(?<=[0-9a-z])@)))"
    R"((?:(?=\[)(\[(\d{1,3}\.){3}\d{1,3}\])|(?!\[)(([0-9a-z][-\w]*\.)+[a-z0-9]{2,17}))$)";

bool LoginChecks::MatchWithinLimit(const char* pattern, const std::string& text, bool* outOfSteps) {
    if (outOfSteps) *outOfSteps = false;
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString input = icu::UnicodeString::fromUTF8(text);
    icu::RegexMatcher matcher(icu::UnicodeString::fromUTF8(pattern), input, UREGEX_CASE_INSENSITIVE, status);
    if (U_FAILURE(status)) {
        vl::Log::Error(std::string("LoginChecks :: the address pattern does not compile: ") + u_errorName(status));
        return false;
    }
    matcher.setTimeLimit(kStepLimit, status);
    // The pattern is anchored; find() lets its "$" stand before a final line end.
    bool found = matcher.find(status);
    if (status == U_REGEX_TIME_OUT) {
        if (outOfSteps) *outOfSteps = true;
        return false;
    }
    return U_SUCCESS(status) && found;
}

bool LoginChecks::IsMailValid(const std::string& address) {
    bool outOfSteps = false;
    bool ok = MatchWithinLimit(kMailPattern, address, &outOfSteps);
    // The address itself stays out of the log: it is the parent's.
    if (outOfSteps) vl::Log::Warning("LoginChecks :: an address too long to check was refused");
    return ok;
}

bool LoginChecks::CheckMail(const std::string& mail, std::string& errorKey) {
    if (IsMailValid(mail)) return true;
    errorKey = "login.errorEmail";
    return false;
}

bool LoginChecks::CheckLogin(const std::string& mail, const std::string& password, std::string& errorKey) {
    if (!CheckMail(mail, errorKey)) return false;
    if (static_cast<int>(vl::Utf8::Length(password)) < kMinPasswordLength) {
        errorKey = "login.shortPassword";
        return false;
    }
    if (!InternetConnectionChecker::CanReachInternet()) {
        errorKey = "error.internetRequiredMessage";
        return false;
    }
    return true;
}
