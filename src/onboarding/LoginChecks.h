#pragma once
// The checks every sign-in form makes before anything is sent, first failure
// first: the e-mail address, then a password of at least 6 characters, then
// the network. Shared by the login scene, the in-game panels and the
// feedback form.
//
// The address pattern runs in ICU's matcher (std::regex has no lookbehind)
// with a step limit: the pattern is linear, and a text that would still take
// longer counts as refused rather than freezing the form.
#include <string>

class LoginChecks {
public:
    static constexpr int kMinPasswordLength = 6;
    // The address pattern, matched whole and case-insensitively. Its domain
    // labels are "[0-9a-z][-\w]*\." (each label splits one way only).
    static const char* const kMailPattern;

    static bool IsMailValid(const std::string& address);
    // False with `errorKey` set to the text key of the first failed check.
    static bool CheckMail(const std::string& mail, std::string& errorKey);
    static bool CheckLogin(const std::string& mail, const std::string& password, std::string& errorKey);

    // Tests: whether `pattern` matches `text` whole within ICU's step limit;
    // `outOfSteps` tells a refusal by the limit from an ordinary one.
    static bool MatchWithinLimit(const char* pattern, const std::string& text, bool* outOfSteps);
};
