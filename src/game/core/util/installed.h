#pragma once

#include <stdexcept>
#include <typeinfo>

#include "engine/system/strings.h"

namespace brambleton {

/// The one implementation of an interface declared in core and written in a layer above it, which installs it as the
/// program starts.
///
///     class PlayerLinks : public Installed<PlayerLinks> { ... };
///     PlayerLinks::Install(links);
///     PlayerLinks::Get().Reset(controller);
template <class Interface>
class Installed {
public:
    /// Throws if nothing has been installed.
    static Interface& Get() {
        if (!installed) throw std::logic_error("Nothing has installed the " + TypeName(typeid(Interface)));
        return *installed;
    }

    static void Install(Interface& implementation) { installed = &implementation; }

protected:
    ~Installed() = default;

private:
    static inline Interface* installed = nullptr;
};

}  // namespace brambleton
