#pragma once

#include "engine/system/text/enum_names.h"

namespace brambleton {

/// The kinds of piece by which the party box balances what it deals. Colliders have `Tag` instead.
enum class PlaceableTag {
    None = 0,
    StaticBlock = 1 << 0,
    DynamicBlock = 1 << 1,
    Hazard = 1 << 2,
    ProjectileLauncher = 1 << 3,
    Bomb = 1 << 4,
    Coin = 1 << 5,
    Glue = 1 << 6,
    Attachment = 1 << 7,
    SetPiece = 1 << 8,
    MovingPlatform = 1 << 9,
};
FLAG_OPERATORS(PlaceableTag);

}  // namespace brambleton
