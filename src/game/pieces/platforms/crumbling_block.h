#pragma once

#include "game/pieces/placeable.h"
#include "game/stage/effects/crumbling_block_data_asset.h"

namespace brambleton {

/// A block that wears away under characters.
class CrumblingBlock : public Placeable {
public:
    CrumblingBlockDataAsset artReference;
};

}  // namespace brambleton
