/*
 * Looks up a point's worth and its award rule by type in the current settings at each call, so
 * nothing is cached in the point.
 */
#include "game/core/point_block.h"

#include "game/core/rules/settings/game_settings.h"

namespace brambleton {

int PointBlock::pointValue() const {
    return GameSettings::GetInstance().PointTypeValue(type);
}

bool PointBlock::AlwaysAward() const {
    return GameSettings::GetInstance().AlwaysAwardPointType(type);
}

}  // namespace brambleton
