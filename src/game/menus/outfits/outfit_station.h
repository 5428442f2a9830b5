#pragma once

#include "game/input/input_key.h"

namespace brambleton {

/// The wardrobe that opened an outfit picker, as the picker sees it. The treehouse's prop implements it.
class IOutfitStation {
public:
    /// The key whose press opened the picker; its release is let pass, so that the press does not close it again.
    virtual InputKey OpeningKey() const = 0;
    virtual void ForgetOpeningKey() = 0;

    /// With `unFreeze` the animal leaves the wardrobe and can move again.
    virtual void Release(bool unFreeze) = 0;

protected:
    ~IOutfitStation() = default;
};

}  // namespace brambleton
