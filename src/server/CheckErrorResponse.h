#pragma once
// How a rejected sign-in reaches the screens: the transport reports an HTTP
// 401 with the text UNAUTHORIZED, and the screens turn it into an
// UnauthorizedAccessException to tell a wrong password from other failures.
#include <stdexcept>
#include <string>

class UnauthorizedAccessException : public std::exception {
public:
    explicit UnauthorizedAccessException(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

class CheckErrorResponse {
public:
    static constexpr const char* UNAUTHORIZED = "java.io.IOException: Received authentication challenge is null";
    // Throws UnauthorizedAccessException("401 Unauthorized") when `error` is UNAUTHORIZED; returns otherwise.
    static void CheckUnauthorizedException(const std::string& error);
};

class InternetConnectionChecker {
public:
    // Whether the device reports a reachable network; no request is made.
    static bool CanReachInternet();
};
