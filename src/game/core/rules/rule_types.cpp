/*
 * Holds the small calculations on point rules and piece frequencies. A piece's rarity gives its
 * starting frequency, and the frequency gives its weight in a draw.
 */
#include "game/core/rules/rule_types.h"

#include <array>

#include "engine/assets/fields.h"
#include "game/core/rules/rule_catalogue.h"

namespace brambleton {

void PointData::Describe(Fields& fields) {
    fields.Optional("Enabled", Enabled);
    fields.Optional("Value", Value);
    fields.Optional("AlwaysAward", AlwaysAward);
    fields.Optional("RequiresWin", RequiresWin);
    fields.Optional("HotseatAllowed", HotseatAllowed);
}

std::vector<PointBlockType> TypesIn(const PointTable& points) {
    std::vector<PointBlockType> types;
    for (const auto& [type, point] : points) types.push_back(type);
    return types;
}

bool AnyWinnerPointsEnabled(const PointTable& points) {
    for (const auto& [type, point] : points) {
        // All three must hold for the same type; a disabled type does not count.
        if (point.Enabled && point.AlwaysAward && point.RequiresWin) return true;
    }
    return false;
}

BlockData BlockData::For(Ref<Placeable> piece) {
    // Only the catalogue hands out pieces, so there is one.
    return {piece, FrequencyForRarity(IRuleCatalogue::Find()->BaseRarity(*piece))};
}

int BlockData::FrequencyForRarity(Rarity rarity) {
    switch (rarity) {
        case Rarity::NeverPick: return 0;
        case Rarity::Rare: return 2;
        case Rarity::Common: return 7;
        default: return DefaultFrequency;
    }
}

// The steps are uneven: a common piece at frequency 7 weighs 2000, ten times a rare one at 2, and
// frequency 0 weighs nothing. Outside 0 to 9 the weight is 1000, the same as at the default
// frequency 5.
int BlockData::WeightOfFrequency(int frequency) {
    constexpr std::array weights{0, 100, 200, 500, 700, 1000, 1500, 2000, 3000, 5000};
    // Raising MaxFrequency without adding a weight stops the build here.
    static_assert(weights.size() == MaxFrequency + 1);
    return IsValidIndex(weights, frequency) ? weights[frequency] : 1000;
}

}  // namespace brambleton
