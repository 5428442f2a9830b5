#pragma once

#include <functional>
#include <string>

namespace brambleton {

/// The player's account with the store.
class SignInService {
public:
    enum class Result { Success, Canceled, InternalError };

    virtual ~SignInService() = default;

    virtual bool IsSignedIn() const = 0;
    virtual void SignIn(std::function<void(Result)> answer) = 0;

    /// Asks for a code that proves to the back end who the player is. It is a secret: never log or show it.
    virtual void RequestServerAccess(std::function<void(const std::string& accessCode)> answer) = 0;

    /// These two are empty while nobody is signed in.
    virtual std::string PlayerId() const = 0;
    virtual std::string DisplayName() const = 0;
};

}  // namespace brambleton
