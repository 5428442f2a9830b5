#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class Camera;
class PartyModeToggle;
class UndergroundTrigger;

/// Lays the picture of a second camera over the treehouse, faded as one by the underground trigger.
class TreeHouseRenderControl : public Component {
public:
    void Describe(Fields& fields) override;
    void EnableOverlay() { overlayEnabled = true; }

private:
    void OnStart() override;
    void OnLateUpdate() override;

    Ref<Camera> overlayCamera;
    Ref<UndergroundTrigger> GroundHider;
    Ref<PartyModeToggle> ColourReference;
    bool overlayEnabled = false;
};

}  // namespace brambleton
