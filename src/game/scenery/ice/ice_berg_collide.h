#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// Marks the berg that the old cubes bump into; it does nothing itself.
class IceBergCollide : public Component {};

}  // namespace brambleton
