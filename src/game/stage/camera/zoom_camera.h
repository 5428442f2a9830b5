#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

class Character;
class Cursor;

/// The game's camera.
class ZoomCamera : public Component {
public:
    /// Whether it frames only this device's players.
    static void SetLocalOnly(bool /*localOnly*/) { Pending(); }
    void AddTarget(Character&) { Pending(); }
    void AddTarget(Cursor&) { Pending(); }
    void RemoveTarget(Character&) { Pending(); }
    void RemoveTarget(Cursor&) { Pending(); }
};

}  // namespace brambleton
