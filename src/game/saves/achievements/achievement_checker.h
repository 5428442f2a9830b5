#pragma once

#include <initializer_list>
#include <string_view>

#include "game/core/util/installed.h"

namespace brambleton {

class SaveFileData;

/// Decides from a profile which achievements it has earned. Call a check right after changing a statistic that it
/// reads; every check that passes reports again. A platform's variant says how an achievement is reported, and
/// installs itself as the program starts.
class AchievementChecker : public Installed<AchievementChecker> {
public:
    /// Whether only progress made since the profile was loaded counts.
    static constexpr bool PlatformWantsFreshStats = false;
    static constexpr int TotalUnlockableOutfits = 44;

    virtual ~AchievementChecker() = default;

    /// The platform's variant, once it has installed itself; until then one that reports nothing.
    static AchievementChecker& Instance();

    virtual void SetAchievement(const SaveFileData& save, std::string_view key) = 0;

    /// Leaves out the two that are unlocked outright.
    void CheckAllAchievements(const SaveFileData& save);

    void Building_AchievementChecks(const SaveFileData& save);
    void Clutch_Performer_AchievementCheck(const SaveFileData& save);
    void Death_AchievementChecks(const SaveFileData& save);
    void Droppin_Bills_AchievementCheck(const SaveFileData& save);
    void GamesPlayed_AchievementCheck(const SaveFileData& save);
    void Neat_and_Nimble_AchievementChecks(const SaveFileData& save);
    void OnlineGamesPlayed_AchievementCheck(const SaveFileData& save);
    void Point_AchievementChecks(const SaveFileData& save);
    void Space_Time_Cadet_AchievementCheck(const SaveFileData& save);
    void Trap_AchievementCheck(const SaveFileData& save);

    /// These three grant a cheater nothing.
    void Character_Unlocked_AchievementCheck(const SaveFileData& save);
    void Levels_Unlocked_AchievementCheck(const SaveFileData& save);
    void Outfits_Unlocked_AchievementCheck(const SaveFileData& save);

    void Takin_On_the_World_AchievementUnlock(const SaveFileData& save) { SetAchievement(save, "Takin_On_the_World"); }
    void Back_to_the_Basics_AchievementUnlock(const SaveFileData& save) { SetAchievement(save, "Back_to_the_Basics"); }

    /// Throws for a key that no count earns.
    void CheckStatThreshold(const SaveFileData& save, std::string_view key);

private:
    void CheckStatThresholds(const SaveFileData& save, std::initializer_list<std::string_view> keys);
};

/// For a platform without achievements.
class NoAchievementChecker : public AchievementChecker {
public:
    void SetAchievement(const SaveFileData&, std::string_view) override {}
};

/// That console grants achievements from its own telemetry.
class XboxAchievementChecker : public NoAchievementChecker {};

}  // namespace brambleton
