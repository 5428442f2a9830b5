#pragma once

#include "game/saves/achievements/achievement_checker.h"

namespace brambleton {

/// Reports achievements to the store, for whoever is signed in there.
class GoogleAchievementChecker : public AchievementChecker {
public:
    void SetAchievement(const SaveFileData& save, std::string_view key) override;
};

}  // namespace brambleton
