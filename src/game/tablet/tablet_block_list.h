#pragma once

#include <array>

#include "engine/scene/component.h"
#include "engine/system/containers.h"
#include "engine/system/pending.h"
#include "game/pieces/rarity.h"

namespace brambleton {

/// The tablet's page of piece frequencies.
class TabletBlockList : public Component {
public:
    /// The frequency step at which a piece is dealt until the rules say otherwise.
    static int GetStepValueFromRarity(Rarity rarity) {
        switch (rarity) {
            case Rarity::NeverPick: return 0;
            case Rarity::Rare: return 2;
            case Rarity::Common: return 7;
            default: return 5;
        }
    }

    /// The weight in a draw of a piece at that frequency step.
    static int GetWeightFromStepValue(int step) {
        constexpr std::array weights{0, 100, 200, 500, 700, 1000, 1500, 2000, 3000, 5000};
        return IsValidIndex(weights, step) ? weights[step] : 1000;
    }

private:
    void OnStart() override { Pending(); }
};

}  // namespace brambleton
