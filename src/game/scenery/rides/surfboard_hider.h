#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// Lets the wave's animation take the surfboard out of sight as the wave breaks over it, and hold back the runners'
/// respawns while the water covers the start.
class SurfboardHider : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void ShowSurfboard();
    void HideSurfboard();
    void holdRespawn();
    void allowRespawn();

    Ref<Object> surfboard;
};

}  // namespace brambleton
