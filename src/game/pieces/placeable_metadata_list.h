/*
 * Holds the templates of all pieces and hands them out by index through one shared pointer, which
 * is set while a catalogue exists.
 */
#pragma once

#include "engine/assets/template.h"
#include "engine/system/containers.h"
#include "engine/system/pending.h"
#include "game/pieces/placeable.h"

namespace brambleton {

/// The catalogue of pieces.
class PlaceableMetadataList {
public:
    /// Null until it is loaded.
    static PlaceableMetadataList* Instance() {
        Pending();
        return instance;
    }

    // Construction and destruction both write the shared pointer, so only one catalogue may exist
    // at a time.
    PlaceableMetadataList() { instance = this; }
    ~PlaceableMetadataList() { instance = nullptr; }

    int AllBlockListLength() const { return Count(allBlockTemplates); }

    /// Null outside the list.
    Placeable* GetPlaceableByIndex(int index) const {
        return IsValidIndex(allBlockTemplates, index) ? allBlockTemplates[index].Get() : nullptr;
    }

    std::vector<Template<Placeable>> allBlockTemplates;
    // Neither counted by AllBlockListLength nor reachable through GetPlaceableByIndex.
    std::vector<Template<Placeable>> extraBlocks;

private:
    static inline PlaceableMetadataList* instance = nullptr;
};

}  // namespace brambleton
