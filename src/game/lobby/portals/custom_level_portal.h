#pragma once

#include <optional>

#include "engine/system/pending.h"
#include "game/core/types/author_info.h"
#include "game/core/types/snapshot_info.h"
#include "game/lobby/portals/level_portal.h"

namespace brambleton {

struct MsgSetCustomPortalInfo;

/// A door that holds a level made by players.
class CustomLevelPortal : public LevelPortal {
public:
    /// Shows on a client what the host's slot holds.
    void SetAppearanceForClient(const MsgSetCustomPortalInfo&) { Pending(); }

    std::optional<SnapshotInfo> snapshotInfo;
    std::optional<AuthorInfo> authorInfo;
};

}  // namespace brambleton
