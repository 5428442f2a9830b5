#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"
#include "game/core/rules/rule_types.h"

namespace brambleton {

/// The tablet's page of piece frequencies.
class TabletBlockList : public Component {
public:
    /// The frequency step at which a piece is dealt until the rules say otherwise.
    static int GetStepValueFromRarity(Rarity rarity) { return BlockData::FrequencyForRarity(rarity); }

    /// The weight in a draw of a piece at that frequency step.
    static int GetWeightFromStepValue(int step) { return BlockData::WeightOfFrequency(step); }

private:
    void OnStart() override { Pending(); }
};

}  // namespace brambleton
