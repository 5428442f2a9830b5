#pragma once

#include <string>

#include "game/core/level_name.h"
#include "game/levelshare/level_types.h"
#include "game/net/players/social_platform.h"

namespace brambleton {

/// The level about to be played. The fields travel in this order.
struct PlayedSnapshotInfo {
    LevelName nextLevel{};     ///< For a custom level, the one that it is built on.
    std::string snapshotName;  ///< Empty for a built-in level.
    std::string snapshotCode;  ///< Empty unless it is shared.
    LevelTypes snapshotType{};
    std::string authorID;
    SocialPlatform authorPlatform{};
    std::string authorPlatformID;
    std::string authorDisplayName;
};

}  // namespace brambleton
