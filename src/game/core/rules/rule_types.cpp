#include "game/core/rules/rule_types.h"

#include "engine/assets/fields.h"
#include "game/pieces/placeable.h"
#include "game/tablet/tablet_block_list.h"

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
    return {&piece, TabletBlockList::GetStepValueFromRarity(piece.BaseRarity)};
}

}  // namespace brambleton
