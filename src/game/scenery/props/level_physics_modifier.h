#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// Marks an object of a level as one that changes how characters move there; it holds nothing itself.
class LevelPhysicsModifier : public Component {};

}  // namespace brambleton
