#pragma once

#include "engine/scene/signal.h"
#include "game/pieces/placeable.h"

namespace brambleton {

/// A piece that is only there to be looked at.
class DecorativeItemBlock : public Placeable {
public:
    Signal<> OnPlaced;
};

}  // namespace brambleton
