#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

/// The game's camera.
class ZoomCamera : public Component {
public:
    /// Whether it frames only this device's players.
    static void SetLocalOnly(bool /*localOnly*/) { Pending(); }
};

}  // namespace brambleton
