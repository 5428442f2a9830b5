#pragma once

#include "engine/scene/objects/ref.h"

namespace brambleton {

/// What hides the screen while the session leaves for the main menu: the menus' loading splash, which enters itself
/// here as the first one is created.
class LoadingCover {
public:
    /// Empty before the scene "Init" has brought it.
    static Ref<LoadingCover> Instance() { return instance; }

    /// Fades in at its usual pace, whatever it was asked before, until the screen is hidden.
    virtual void Cover() = 0;
    virtual bool Covering() const = 0;
    virtual void Uncover() = 0;

protected:
    ~LoadingCover() = default;

    static inline Ref<LoadingCover> instance;
};

}  // namespace brambleton
