#pragma once

#include "engine/assets/template.h"
#include "engine/system/pending.h"
#include "game/pieces/placeable.h"

namespace brambleton {

/// The catalogue of pieces.
class PlaceableMetadataList {
public:
    /// Null until it is loaded.
    static PlaceableMetadataList* Instance() {
        Pending();
        return nullptr;
    }

    std::vector<Template<Placeable>> allBlockTemplates;
    std::vector<Template<Placeable>> extraBlocks;
};

}  // namespace brambleton
