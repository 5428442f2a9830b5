/*
 * Filters a pool of pieces by the live item rules and draws from what is left, by weight. The
 * first query runs `filterPool`, which fills the weighted list and both counts; later queries
 * reuse them, so a change of rules takes effect with the next call of `filterPool`.
 */
#include "game/pieces/catalogue/block_group.h"

#include "engine/system/math/random.h"
#include "game/core/rules/rule_types.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/pieces/placeable.h"

namespace brambleton {
namespace {

int FrequencyOf(const Placeable& base) {
    GameSettings::EnsureItemFilterBuilt();
    for (const auto& [piece, entry] : GameSettings::GetInstance().ItemFilter()) {
        if (piece.Get() == &base) return entry.Frequency;
    }
    // Pieces missing from the filter count as ruled out.
    return 0;
}

bool IsAllowed(const Placeable& piece) {
    if (piece.FilterOverride.empty()) return FrequencyOf(piece) > 0;
    // A variant needs each of its bases allowed, though its weight comes from the first one.
    return std::ranges::all_of(piece.FilterOverride, [](const auto& base) { return FrequencyOf(*base) > 0; });
}

}  // namespace

REGISTER_COMPONENT(BlockGroup);

void BlockGroup::Describe(Fields& fields) {
    fields.Required("RandomPool", RandomPool);
}

int BlockGroup::GetItemFilterWeight(const Placeable& placeable, int weight) {
    if (weight == 0) return 0;
    const Placeable& base = placeable.FilterOverride.empty() ? placeable : *placeable.FilterOverride.front();
    return BlockData::WeightOfFrequency(FrequencyOf(base));
}

int BlockGroup::filterPool() {
    OrderedSet<Ref<Placeable>> seen;
    OrderedMap<Ref<Placeable>, int> allowed;
    int passed = 0;
    for (const Template<Placeable>& entry : RandomPool) {
        seen.insert(entry.Get());
        if (!IsAllowed(*entry)) continue;
        ++allowed[entry.Get()];
        ++passed;
    }
    NumberUniqueBlocks = Count(seen);
    NumberUniqueBlocksFiltered = Count(allowed);

    weightedList.emplace(NumberUniqueBlocksFiltered);
    int slot = 0;
    for (const auto& [piece, count] : allowed)
        weightedList->AddWeight(slot++, *piece, GetItemFilterWeight(*piece, count));
    // Repeats count: for a pool of A, A, B with B ruled out this is 2, while the unique counts are
    // 2 and 1.
    return passed;
}

void BlockGroup::EnsureFiltered() {
    if (!weightedList) filterPool();
}

bool BlockGroup::LacksVariety() {
    EnsureFiltered();
    // With 5 unique pieces, 2 allowed are too few (5 > 4); with 4 unique, 2 are enough.
    return NumberUniqueBlocks > 2 * NumberUniqueBlocksFiltered;
}

bool BlockGroup::HasBlocksAfterFiltering() {
    EnsureFiltered();
    return NumberUniqueBlocksFiltered > 0;
}

Ref<PickableBlock> BlockGroup::GetRandomPickableBlockTemplate() {
    EnsureFiltered();
    const Ref<Placeable> piece = weightedList->GetRandomPlaceableTemplate();
    return piece ? piece->GetPickableBlock() : nullptr;
}

}  // namespace brambleton
