#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// Notices, once, that the lava has reached the level's start zone, and from then on holds every respawn: nobody comes
/// back into the lava. Whoever removes the lava lets them come again.
class ColliderOverStart : public Component {
public:
    bool OverStartZone() const { return overStartZone; }
    void Reset() { overStartZone = false; }

private:
    void OnTriggerEnter(Collider& other) override;

    bool overStartZone = false;
};

}  // namespace brambleton
