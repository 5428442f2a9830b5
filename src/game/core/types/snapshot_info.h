#pragma once

#include <optional>
#include <string>

#include "game/core/levels/level_name.h"
#include "game/core/types/author_info.h"
#include "game/core/types/level_types.h"

namespace brambleton {

/// The level that a custom portal holds.
struct SnapshotInfo {
    LevelName targetLevel{};  ///< The built-in level that it is built on.
    std::string code;         ///< Empty for a local save.
    std::string snapshotName;
    std::string xml;
    LevelTypes levelType{};
    std::optional<AuthorInfo> authorInfo;  ///< None for a local save, and for a level the host did not say.
};

}  // namespace brambleton
