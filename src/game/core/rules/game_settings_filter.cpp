/*
 * Keeps the block data for each selectable piece and builds that table from the catalogue on the
 * first lookup. Reading and setting a frequency both go through FindFilterEntry, which triggers
 * the build and turns a serialize index into a table entry.
 */
#include "engine/system/log.h"
#include "game/core/rules/game_settings.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/pieces/placeable.h"

namespace brambleton {

void GameSettings::EnsureItemFilterBuilt() {
    GameSettings& settings = GetInstance();
    // The flag is set only at the end of a build, so a call made before the catalogue exists warns
    // and the next call tries again.
    if (settings.itemFilterBuilt) return;
    if (PlaceableMetadataList::Instance()) {
        settings.BuildItemFilter();
    } else {
        Log::Warning(
            "Error: Could not build item filter because Placeable Metadata List has not been instantiated yet.");
    }
}

void GameSettings::BuildItemFilter() {
    WasUsingCustomRules = false;
    auto add = [&](Placeable* piece) {
        // Several pieces can name the same base, and the first entry is kept.
        if (piece && !itemFilter.contains(piece)) itemFilter[piece] = BlockData::For(*piece);
    };
    const PlaceableMetadataList& catalogue = *PlaceableMetadataList::Instance();
    for (int index = 0; index < catalogue.AllBlockListLength(); ++index) {
        Placeable* piece = catalogue.GetPlaceableByIndex(index);
        if (!piece) continue;
        // A piece with overrides is represented by its bases. If B lists A and C, the table gets A
        // and C, and B has an entry only if some piece lists B itself.
        if (piece->FilterOverride.empty()) add(piece);
        for (const auto& base : piece->FilterOverride) add(base.Get());
    }
    itemFilterBuilt = true;
}

BlockData* GameSettings::FindFilterEntry(int serializeIndex) {
    EnsureItemFilterBuilt();
    PlaceableMetadataList* catalogue = PlaceableMetadataList::Instance();
    return catalogue ? itemFilter.find(catalogue->GetPlaceableByIndex(serializeIndex)) : nullptr;
}

int GameSettings::GetBlockFrequency(int serializeIndex) {
    if (const BlockData* entry = FindFilterEntry(serializeIndex)) return entry->Frequency;
    Log::Error("Could not get block frequency for serialize index {}", serializeIndex);
    return 0;
}

// An index without an entry is ignored silently, whereas the getter logs an error and returns 0.
void GameSettings::SetBlockFrequency(int serializeIndex, int frequency) {
    if (BlockData* entry = FindFilterEntry(serializeIndex)) entry->Frequency = frequency;
}

// Counts the table as it stands and does not trigger the build.
int GameSettings::AvailableBlocks() const {
    return static_cast<int>(
        std::ranges::count_if(itemFilter, [](const auto& entry) { return entry.second.Enabled(); }));
}

}  // namespace brambleton
