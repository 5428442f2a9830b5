#pragma once

#include <vector>

#include "engine/scene/objects/ref.h"
#include "game/pieces/placeable_tag.h"

namespace brambleton {

class Placeable;

/// A table of piece templates from which one is drawn, each with the chance that its weight gives it.
class WeightedBlockList {
public:
    struct WeightedBlock {
        Ref<Placeable> placeable;
        int weight = 0;
    };

    explicit WeightedBlockList(int size = 0) : weightedBlocks(size) {}

    void AddWeight(int index, Placeable& placeable, int weight);
    bool isEmpty() const { return totalWeight == 0; }

    /// -1 for a piece that was never added.
    int GetWeightForPlaceable(const Placeable& placeable) const;

    /// With nothing to draw these log an error, and give -1 and an empty piece.
    int GetRandomIndex() const;
    Ref<Placeable> GetRandomPlaceableTemplate() const;

    /// Each multiplies some of the weights, rounding up. Call `RecomputeTotalWeights` before the next draw.
    void ApplySkew(PlaceableTag matchTag, float multiplier);
    void ApplySkewNot(PlaceableTag notTag, float multiplier);
    void ApplyAreaSkewAbove(float areaValue, float multiplier);
    void ApplyAreaSkewBelow(float areaValue, float multiplier);
    void RecomputeTotalWeights();

    std::vector<WeightedBlock> weightedBlocks;

private:
    template <class Test>
    void Skew(float multiplier, Test applies);

    int totalWeight = 0;
    int maxWeight = 0;
};

}  // namespace brambleton
