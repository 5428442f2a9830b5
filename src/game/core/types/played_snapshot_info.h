#pragma once

#include <string>

#include "engine/net/wire/net_reader.h"
#include "engine/net/wire/net_writer.h"
#include "game/core/levels/level_name.h"
#include "game/core/types/level_types.h"
#include "game/core/types/social_platform.h"

namespace brambleton {

/// The level about to be played.
struct PlayedSnapshotInfo {
    LevelName nextLevel{};     ///< For a custom level, the one that it is built on.
    std::string snapshotName;  ///< Empty for a built-in level.
    std::string snapshotCode;  ///< Empty unless it is shared.
    LevelTypes snapshotType{};
    std::string authorID;
    SocialPlatform authorPlatform{};
    std::string authorPlatformID;
    std::string authorDisplayName;
    WIRE_FIELDS(nextLevel, snapshotName, snapshotCode, snapshotType, authorID, authorPlatform, authorPlatformID,
                authorDisplayName);
};

}  // namespace brambleton
