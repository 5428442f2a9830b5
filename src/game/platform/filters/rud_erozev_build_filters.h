#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

// These three serve the build that is shown at public events; the scenes of this one carry none of them.

/// Switches its object off in the build that is shown at public events.
class RudErozevBuildExcluder : public Component {
    void OnStart() override;
};

/// Switches its object off in every other build.
class RudErozevBuildIncluder : public Component {
    void OnStart() override;
};

/// In the event build, keeps the animal of its object's start point locked and out of the treehouse.
class RudErozevBuildCharacterExcluder : public Component {
    void OnUpdate() override;
};

}  // namespace brambleton
