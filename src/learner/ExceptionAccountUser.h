#pragma once
// Error types of the account group. Nothing raises them across a frame; they
// exist for screens that guard their account calls.
#include <stdexcept>
#include <string>

class ExceptionAccountUser : public std::runtime_error {
public:
    explicit ExceptionAccountUser(const std::string& message) : std::runtime_error(message), messageError(message) {}
    std::string messageError;
};

class NoUserAccountException : public ExceptionAccountUser {
    using ExceptionAccountUser::ExceptionAccountUser;
};
class NoTokenException : public ExceptionAccountUser {
    using ExceptionAccountUser::ExceptionAccountUser;
};
class EmptyKidListException : public ExceptionAccountUser {
    using ExceptionAccountUser::ExceptionAccountUser;
};
class NullReferenceKidListException : public ExceptionAccountUser {
    using ExceptionAccountUser::ExceptionAccountUser;
};
