#pragma once

#include <stdexcept>
#include <typeinfo>

#include "engine/system/text/strings.h"

namespace brambleton {

/// The one implementation of an interface declared in a lower layer and written in a layer above it, which installs it
/// as the program starts. This is how every layer reaches a service above it.
///
///     class PlayerLinks : public Installed<PlayerLinks> { ... };
///     PlayerLinks::Install(links);
///     PlayerLinks::Get().Reset(controller);
///
/// `Get` is for a service that the game always has; `Find` for one that a test, the preview or a part of the game
/// that is not built may lack, where the caller goes on without it.
template <class Interface>
class Installed {
public:
    /// Throws if nothing has been installed.
    static Interface& Get() {
        if (!installed) throw std::logic_error("Nothing has installed the " + TypeName(typeid(Interface)));
        return *installed;
    }

    /// Null if nothing has been installed.
    static Interface* Find() { return installed; }

    /// Takes the place of the one before. `implementation` must last for the run.
    static void Install(Interface& implementation) { installed = &implementation; }

protected:
    ~Installed() = default;

private:
    static inline Interface* installed = nullptr;
};

}  // namespace brambleton
