#pragma once

#include <string>

#include "game/core/util/installed.h"

namespace brambleton {

/// Who this device's player is, as the boot learned it from the store; the platform installs it. The code is a
/// secret: never log or show it.
class BackendSignInDetails : public Installed<BackendSignInDetails> {
public:
    /// Whether the boot that gathers these exists.
    virtual bool Ready() const = 0;
    virtual std::string AuthCode() const = 0;
    virtual std::string PlayerId() const = 0;
    virtual std::string DisplayName() const = 0;

protected:
    ~BackendSignInDetails() = default;
};

}  // namespace brambleton
