#pragma once

#include "engine/system/pending.h"

namespace brambleton {

class SaveFileData;

/// Grants the achievements that a profile's statistics have earned.
class AchievementChecker {
public:
    /// Whether only progress made since the profile was loaded counts.
    static constexpr bool PlatformWantsFreshStats = false;

    static AchievementChecker& Instance() {
        static AchievementChecker instance;
        return instance;
    }

    void CheckAllAchievements(const SaveFileData&) { Pending(); }
    void Clutch_Performer_AchievementCheck(const SaveFileData&) { Pending(); }
    void Neat_and_Nimble_AchievementChecks(const SaveFileData&) { Pending(); }
    void Death_AchievementChecks(const SaveFileData&) { Pending(); }
    void Trap_AchievementCheck(const SaveFileData&) { Pending(); }
};

}  // namespace brambleton
