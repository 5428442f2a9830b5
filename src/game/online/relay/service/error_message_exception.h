#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace Relay {
class ServiceError;
}

namespace brambleton {

/// How a call of the game service fails: with the error that the service sent, or with error code 0 when it sent
/// none that could be read.
class ErrorMessageException : public std::runtime_error {
public:
    /// Error code 0 and an empty path.
    ErrorMessageException();
    explicit ErrorMessageException(const Relay::ServiceError& error);

    const Relay::ServiceError& ErrorMessage() const { return *mErrorMessage; }
    /// "Error code = " and the code.
    std::string Message() const { return what(); }
    /// The error as JSON.
    std::string ToString() const;

private:
    std::shared_ptr<const Relay::ServiceError> mErrorMessage;
};

}  // namespace brambleton
