#pragma once

#include "engine/scene/component.h"

namespace brambleton {

/// Lists the modifiers in effect.
class ModsDisplayController : public Component {};

}  // namespace brambleton
