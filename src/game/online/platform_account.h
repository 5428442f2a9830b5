#pragma once

#include <string>

#include "engine/scene/ref.h"

namespace brambleton {

/// Who is signed in to the platform on this device, as the session names its players after them. The boot, which
/// signs in, enters itself here.
class PlatformAccount {
public:
    /// Empty while there is no boot.
    static Ref<PlatformAccount> Current() { return current; }

    /// Empty until someone has signed in.
    virtual std::string DisplayName() const = 0;

protected:
    ~PlatformAccount() = default;

    static inline Ref<PlatformAccount> current;
};

}  // namespace brambleton
