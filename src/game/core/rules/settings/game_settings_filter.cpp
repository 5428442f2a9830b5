/*
 * Fills and queries the item filter, which maps a placeable to its BlockData. Lookups by serialize
 * index go through FindFilterEntry, which first has the filter built if that is still to be done.
 * AvailableBlocks builds nothing and counts only the entries already there.
 */
#include "engine/system/log.h"
#include "game/core/rules/rule_catalogue.h"
#include "game/core/rules/settings/game_settings.h"

namespace brambleton {

// While no catalogue is installed the flag stays false, so a later call tries again.
void GameSettings::EnsureItemFilterBuilt() {
    GameSettings& settings = GetInstance();
    if (settings.itemFilterBuilt) return;
    if (IRuleCatalogue::Find()) {
        settings.BuildItemFilter();
    } else {
        Log::Warning(
            "Error: Could not build item filter because Placeable Metadata List has not been instantiated yet.");
    }
}

void GameSettings::BuildItemFilter() {
    WasUsingCustomRules = false;
    auto add = [&](const Ref<Placeable>& piece) {
        // Several pieces may share a base; the first entry stays, so no duplicate replaces its
        // data.
        if (piece && !itemFilter.contains(piece)) itemFilter[piece] = BlockData::For(piece);
    };
    const IRuleCatalogue& catalogue = *IRuleCatalogue::Find();
    for (const Ref<Placeable>& piece : catalogue.Pieces()) {
        if (!piece) continue;
        // Overrides stand in for the piece: with bases A and B, both are added and the piece
        // itself is not.
        std::vector<Ref<Placeable>> bases = catalogue.FilterOverride(*piece);
        if (bases.empty()) add(piece);
        for (const Ref<Placeable>& base : bases) add(base);
    }
    itemFilterBuilt = true;
}

BlockData* GameSettings::FindFilterEntry(int serializeIndex) {
    EnsureItemFilterBuilt();
    const IRuleCatalogue* catalogue = IRuleCatalogue::Find();
    // Null without a catalogue, so callers must check the result.
    return catalogue ? itemFilter.find(catalogue->PieceAt(serializeIndex)) : nullptr;
}

int GameSettings::GetBlockFrequency(int serializeIndex) {
    if (const BlockData* entry = FindFilterEntry(serializeIndex)) return entry->Frequency;
    Log::Error("Could not get block frequency for serialize index {}", serializeIndex);
    return 0;
}

void GameSettings::SetBlockFrequency(int serializeIndex, int frequency) {
    if (BlockData* entry = FindFilterEntry(serializeIndex)) entry->Frequency = frequency;
}

int GameSettings::AvailableBlocks() const {
    return static_cast<int>(
        std::ranges::count_if(itemFilter, [](const auto& entry) { return entry.second.Enabled(); }));
}

}  // namespace brambleton
