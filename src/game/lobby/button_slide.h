#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

/// The game-mode button of the treehouse.
class ButtonSlide : public Component {
public:
    void Lock() { Pending(); }
    void Unlock() { Pending(); }
    bool IsLocked() const {
        Pending();
        return false;
    }
    /// As if an animal stood on it.
    void SimulatePress(bool /*pressed*/) { Pending(); }
};

}  // namespace brambleton
