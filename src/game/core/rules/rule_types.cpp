#include "game/core/rules/rule_types.h"

#include "engine/assets/fields.h"
#include "game/pieces/placeable.h"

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
        if (point.Enabled && point.AlwaysAward && point.RequiresWin) return true;
    }
    return false;
}

BlockData BlockData::For(Placeable& piece) {
    switch (piece.BaseRarity) {
        case Rarity::NeverPick: return {&piece, 0};
        case Rarity::Rare: return {&piece, 2};
        case Rarity::Common: return {&piece, 7};
        default: return {&piece, DefaultFrequency};
    }
}

}  // namespace brambleton
