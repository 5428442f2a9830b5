#pragma once

#include "engine/net/net_component.h"
#include "engine/system/pending.h"
#include "game/core/level_name.h"
#include "game/lobby/played_snapshot_info.h"

namespace brambleton {

class Character;

/// Runs the treehouse.
class LevelSelectController : public NetComponent {
public:
    using PlayedSnapshotInfo = brambleton::PlayedSnapshotInfo;

    /// In the current language; empty for anything but a built-in level.
    static std::string GetLocalizedLevelName(LevelName level);

    /// Only an exact match counts, and of the prototypes only the first six. Anything else gives `FARM`.
    static LevelName GetLevelNameEnumFromSceneName(std::string_view sceneName);

    std::vector<Ref<Character>> EnumerateCharacters() const {
        Pending();
        return {};
    }
    void RefreshCharacterPosition() { Pending(); }
    void CallCmdSetTreehouseGrowState(int /*stage*/) { Pending(); }
};

}  // namespace brambleton
