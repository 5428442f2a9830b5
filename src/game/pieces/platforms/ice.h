#pragma once

#include "game/pieces/multipiece_part.h"

namespace brambleton {

/// One cell of a slippery strip.
class Ice : public MultipiecePart {};

}  // namespace brambleton
