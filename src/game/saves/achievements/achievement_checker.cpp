/*
 * Compares a profile's statistics with fixed goals and reports what is reached through
 * SetAchievement, which the platform's variant implements. For counted goals, CheckStatThreshold
 * finds the key in a table and asks the profile whether that count has reached its threshold.
 * Characters, levels and outfits are read from lists of unlocks instead and have no row in the
 * table. Nothing here remembers what was reported before.
 */
#include "game/saves/achievements/achievement_checker.h"

#include <bit>

#include "game/saves/profile/save_file_data.h"

namespace brambleton {
namespace {

// Ties an achievement to the count that earns it and the value needed. Several rows may share one
// count, as GamesPlayed does at 10, 30 and 100.
struct AchievementThreshold {
    std::string_view key;
    StatKey<StatCount> stat;
    int threshold;
};

// The checks below name these keys again as plain text. A key changed in one place only is not
// noticed until the check runs and throws, and a new row has no effect until some check names it.
constexpr AchievementThreshold achievementThresholds[] = {
    {"Craftsperson", Stats::PiecesGlued, 1},
    {"Engineer", Stats::LargeContraptionsMade, 1},
    {"Clutch_Performer", Stats::TotalSuddenDeaths, 20},
    {"Quellhorn_Audition", Stats::DeathsByFalling, 100},
    {"Animal_Cruelty", Stats::DeathsByTrap, 100},
    {"Archer", Stats::DeathsByArrow, 100},
    {"Goon", Stats::DeathsByHockeyPuck, 100},
    {"Not_So_Sharp", Stats::DeathsByBarbedWire, 10},
    {"Spaghetti_Award", Stats::DeathsByBlackHole, 50},
    {"Droppin_Bills", Stats::CoinsLost, 10},
    {"Gettin_the_Hang_of_It", Stats::GamesPlayed, 10},
    {"Seasoned_Vet", Stats::GamesPlayed, 30},
    {"Grand_Expert", Stats::GamesPlayed, 100},
    {"Neat_and_Nimble", Stats::WallJumps, 1000},
    {"Techie", Stats::OnlineGamesPlayed, 10},
    {"Showoff", Stats::OnlineGamesPlayed, 50},
    {"Necromancer_Dancer", Stats::PostmortemVictories, 10},
    {"Greedy_McGreedster", Stats::CoinsCollected, 50},
    {"Comeback_Kid", Stats::ComebackPointsEarned, 50},
    {"Solo_Master", Stats::SoloPointsEarned, 100},
    {"Space_Time_Cadet", Stats::TimesTeleported, 50},
    {"Trappist", Stats::TrapsPlaced, 200},
    {"Threat_to_Public_Security", Stats::TrapsPlaced, 1000},
};

// Places in the lists of unlocks.
constexpr int FirstEarnedCharacter = 5;
constexpr int LastEarnedCharacter = 13;
constexpr int FirstEarnedLevel = 2;
constexpr int LastEarnedLevel = 19;

// The lowest four bits of each outfit value; higher bits do not count towards an achievement.
constexpr unsigned EarnedOutfitBits = 0b1111;

}  // namespace

// The fallback spares callers a null test. Ask again for each use instead of keeping the
// reference: one taken before a variant is installed goes on reporting nothing.
AchievementChecker& AchievementChecker::Instance() {
    static NoAchievementChecker none;
    return Find() ? *Find() : none;
}

void AchievementChecker::CheckStatThreshold(const SaveFileData& save, std::string_view key) {
    const auto* goal = std::ranges::find(achievementThresholds, key, &AchievementThreshold::key);
    // Must come before goal is used, since a key that is not found leaves it pointing past the
    // last row.
    if (goal == std::end(achievementThresholds)) throw std::out_of_range("No count earns " + std::string(key));
    if (save.CheckStatCountGoalReached(goal->stat, goal->threshold)) SetAchievement(save, key);
}

void AchievementChecker::CheckStatThresholds(const SaveFileData& save, std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) CheckStatThreshold(save, key);
}

// Goes through every group of checks in turn. A new group has to be added here as well, or it runs
// only where it is called by name.
void AchievementChecker::CheckAllAchievements(const SaveFileData& save) {
    GamesPlayed_AchievementCheck(save);
    OnlineGamesPlayed_AchievementCheck(save);
    Trap_AchievementCheck(save);
    Character_Unlocked_AchievementCheck(save);
    Levels_Unlocked_AchievementCheck(save);
    Outfits_Unlocked_AchievementCheck(save);
    Death_AchievementChecks(save);
    Neat_and_Nimble_AchievementChecks(save);
    Building_AchievementChecks(save);
    Droppin_Bills_AchievementCheck(save);
    Point_AchievementChecks(save);
    Space_Time_Cadet_AchievementCheck(save);
    Clutch_Performer_AchievementCheck(save);
}

void AchievementChecker::Building_AchievementChecks(const SaveFileData& save) {
    CheckStatThresholds(save, {"Craftsperson", "Engineer"});
}

void AchievementChecker::Clutch_Performer_AchievementCheck(const SaveFileData& save) {
    CheckStatThreshold(save, "Clutch_Performer");
}

void AchievementChecker::Death_AchievementChecks(const SaveFileData& save) {
    CheckStatThresholds(save,
                        {"Quellhorn_Audition", "Animal_Cruelty", "Archer", "Goon", "Not_So_Sharp", "Spaghetti_Award"});
}

void AchievementChecker::Droppin_Bills_AchievementCheck(const SaveFileData& save) {
    CheckStatThreshold(save, "Droppin_Bills");
}

void AchievementChecker::GamesPlayed_AchievementCheck(const SaveFileData& save) {
    // One count with three goals: each is tested by itself, so a later goal does not depend on an
    // earlier one having been reported.
    CheckStatThresholds(save, {"Gettin_the_Hang_of_It", "Seasoned_Vet", "Grand_Expert"});
}

void AchievementChecker::Neat_and_Nimble_AchievementChecks(const SaveFileData& save) {
    CheckStatThreshold(save, "Neat_and_Nimble");
}

void AchievementChecker::OnlineGamesPlayed_AchievementCheck(const SaveFileData& save) {
    CheckStatThresholds(save, {"Techie", "Showoff"});
}

void AchievementChecker::Point_AchievementChecks(const SaveFileData& save) {
    CheckStatThresholds(save, {"Necromancer_Dancer", "Greedy_McGreedster", "Comeback_Kid", "Solo_Master"});
}

void AchievementChecker::Space_Time_Cadet_AchievementCheck(const SaveFileData& save) {
    CheckStatThreshold(save, "Space_Time_Cadet");
}

void AchievementChecker::Trap_AchievementCheck(const SaveFileData& save) {
    // Both goals read TrapsPlaced, at 200 and at 1000.
    CheckStatThresholds(save, {"Trappist", "Threat_to_Public_Security"});
}

void AchievementChecker::Character_Unlocked_AchievementCheck(const SaveFileData& save) {
    if (save.IsCheater()) return;
    // Place 5 earns the first achievement and place 13 the second. The tests are independent, so
    // one call can report both.
    if (save.CheckStatBoolArray(Stats::CharactersUnlocked, FirstEarnedCharacter))
        SetAchievement(save, "A_New_Friend_Appears");
    if (save.CheckStatBoolArray(Stats::CharactersUnlocked, LastEarnedCharacter))
        SetAchievement(save, "Building_A_Community");
}

void AchievementChecker::Levels_Unlocked_AchievementCheck(const SaveFileData& save) {
    if (save.IsCheater()) return;
    // Works like the characters, with places 2 and 19.
    if (save.CheckStatBoolArray(Stats::LevelsUnlocked, FirstEarnedLevel)) SetAchievement(save, "Young_Explorer");
    if (save.CheckStatBoolArray(Stats::LevelsUnlocked, LastEarnedLevel)) SetAchievement(save, "Farrowmere");
}

void AchievementChecker::Outfits_Unlocked_AchievementCheck(const SaveFileData& save) {
    if (save.IsCheater()) return;
    int count = 0;
    for (int outfits : save.GetStat(Stats::OutfitsUnlocked).values) {
        // popcount takes only unsigned types, hence the cast. The values 0b10011 and 0b0100 keep
        // 0b0011 and 0b0100 after the mask and add 2 and 1. That count of 3 earns "Gettin_Fancy"
        // but is short of the 44 for "Full_Wardrobe".
        count += std::popcount(static_cast<unsigned>(outfits) & EarnedOutfitBits);
    }
    if (count >= 1) SetAchievement(save, "Gettin_Fancy");
    if (count >= TotalUnlockableOutfits) SetAchievement(save, "Full_Wardrobe");
}

}  // namespace brambleton
