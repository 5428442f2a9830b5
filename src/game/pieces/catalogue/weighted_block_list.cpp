/*
 * Draws a piece at random in proportion to its weight, by walking the table and using up a roll
 * taken from the total weight. Slots are filled by AddWeight, the skews then change weights in
 * place, and RecomputeTotalWeights brings the total back in line with them before a draw.
 */
#include "game/pieces/catalogue/weighted_block_list.h"

#include "engine/system/log.h"
#include "engine/system/math/random.h"
#include "game/pieces/placeable.h"

namespace brambleton {

void WeightedBlockList::AddWeight(int index, Placeable& placeable, int weight) {
    // `at` throws for an index outside the table, before the total is touched.
    weightedBlocks.at(index) = {&placeable, weight};
    totalWeight += weight;
}

int WeightedBlockList::GetWeightForPlaceable(const Placeable& placeable) const {
    for (const WeightedBlock& block : weightedBlocks) {
        if (block.placeable.Get() == &placeable) return block.weight;
    }
    return -1;
}

int WeightedBlockList::GetRandomIndex() const {
    int roll = Random().Range(0, totalWeight);
    for (int index = 0; index < Count(weightedBlocks) && !isEmpty(); ++index) {
        // With weights 2, 0 and 3, rolls 0 and 1 give index 0 and rolls 2 to 4 give index 2; a
        // weight of 0 is never drawn.
        roll -= weightedBlocks[index].weight;
        if (roll < 0) return index;
    }
    Log::Error("Failed to grab random index");
    return -1;
}

Ref<Placeable> WeightedBlockList::GetRandomPlaceableTemplate() const {
    const int index = GetRandomIndex();
    return index < 0 ? nullptr : weightedBlocks[index].placeable;
}

template <class Test>
void WeightedBlockList::Skew(float multiplier, Test applies) {
    for (auto& [placeable, weight] : weightedBlocks) {
        // Rounding up keeps a positive weight drawable under a positive multiplier: 3 at 0.5
        // becomes 2, and 1 at 0.1 stays 1. Empty slots are passed over.
        if (placeable && applies(*placeable)) weight = CeilToInt(static_cast<float>(weight) * multiplier);
    }
}

void WeightedBlockList::ApplySkew(PlaceableTag matchTag, float multiplier) {
    Skew(multiplier, [=](const Placeable& piece) { return HasAny(piece.placeableTag, matchTag); });
}

void WeightedBlockList::ApplySkewNot(PlaceableTag notTag, float multiplier) {
    Skew(multiplier, [=](const Placeable& piece) { return !HasAny(piece.placeableTag, notTag); });
}

void WeightedBlockList::ApplyAreaSkewAbove(float areaValue, float multiplier) {
    Skew(multiplier, [=](const Placeable& piece) { return piece.Area > areaValue; });
}

void WeightedBlockList::ApplyAreaSkewBelow(float areaValue, float multiplier) {
    Skew(multiplier, [=](const Placeable& piece) { return piece.Area < areaValue; });
}

void WeightedBlockList::RecomputeTotalWeights() {
    totalWeight = maxWeight = 0;
    for (const WeightedBlock& block : weightedBlocks) {
        totalWeight += block.weight;
        maxWeight = std::max(maxWeight, block.weight);
    }
}

}  // namespace brambleton
