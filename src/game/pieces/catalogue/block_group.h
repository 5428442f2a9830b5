#pragma once

#include <optional>
#include <vector>

#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"
#include "game/pieces/catalogue/weighted_block_list.h"

namespace brambleton {

class PickableBlock;
class Placeable;

/// A pool of pieces to draw from, as far as the rules allow them.
class BlockGroup : public Component {
public:
    void Describe(Fields& fields) override;

    /// The piece's weight in a draw under the live rules. A `weight` of 0 rules it out; any other has no effect.
    static int GetItemFilterWeight(const Placeable& placeable, int weight);

    /// Takes the live rules in, and counts the entries that they allow.
    int filterPool();

    Ref<PickableBlock> GetRandomPickableBlockTemplate();

    /// Fewer than half of its pieces are allowed.
    bool LacksVariety();
    bool HasBlocksAfterFiltering();

    std::vector<Template<Placeable>> RandomPool;

private:
    void EnsureFiltered();

    std::optional<WeightedBlockList> weightedList;
    int NumberUniqueBlocks = 0;
    int NumberUniqueBlocksFiltered = 0;
};

}  // namespace brambleton
