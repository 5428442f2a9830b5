#pragma once

#include <string_view>

#include "game/core/platform/sign_in_service.h"

namespace brambleton {

/// An identity made once and kept in the data folder, where only its owner can read it: a random id, and a random
/// secret that serves as the access code. The player goes by their login name.
class LocalSignIn : public SignInService {
public:
    bool IsSignedIn() const override { return !id.empty(); }
    void SignIn(std::function<void(Result)> answer) override;
    void RequestServerAccess(std::function<void(const std::string&)> answer) override { answer(secret); }
    std::string PlayerId() const override { return id; }
    std::string DisplayName() const override;

private:
    void LoadOrMakeIdentity();

    /// False if the text holds no identity.
    bool Adopt(std::string_view text);

    std::string id;
    std::string secret;
};

}  // namespace brambleton
