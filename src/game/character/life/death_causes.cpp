#include "game/character/life/death_causes.h"

#include <span>

#include "engine/system/enum_names.h"
#include "game/saves/achievements/achievement_checker.h"
#include "game/saves/profile/save_file_data.h"

namespace brambleton {

namespace {

using Row = std::pair<std::string_view, std::string_view>;
using StatRow = std::pair<std::string_view, StatKey<StatCount>>;

constexpr Row PitSounds[] = {
    {"Falling", "_Falling_To_Death"},
    {"Drowning", "_Drown_To_Death"},
    {"Drowning_In_Lava", "_Drown_In_Lava"},
};

constexpr StatRow TrapStats[] = {
    {"SpikeBall", Stats::DeathsBySpikeBall},
    {"BarbedWire", Stats::DeathsByBarbedWire},
    {"Crossbow", Stats::DeathsByArrow},
    {"TennisBallLauncher", Stats::DeathsByTennisBall},
    {"SpinningDeath", Stats::DeathsBySpinningSaw},
    {"LinearSaw", Stats::DeathsByLinearSaw},
    {"FloatingPlatform", Stats::DeathsByPropeller},
    {"FlippingBlock", Stats::DeathsByFlippingBlock},
    {"Blackhole", Stats::DeathsByBlackHole},
    {"HockeyShooter", Stats::DeathsByHockeyPuck},
    {"PunchingPlant", Stats::DeathsByPunchingPlant},
    {"PressureTriggerSpikes", Stats::DeathsByPressureTriggerSpikes},
    {"WreckingBall", Stats::DeathsByWreckingBall},
};

std::string_view LookUp(std::span<const Row> table, std::string_view cause) {
    const auto row = std::ranges::find(table, cause, &Row::first);
    return row == table.end() ? "" : row->second;
}

}  // namespace

bool DeathCauses::IsPit(std::string_view cause) {
    return !LookUp(PitSounds, cause).empty();
}

std::string_view DeathCauses::Sound(std::string_view cause) {
    if (IsPit(cause)) return LookUp(PitSounds, cause);
    return cause == "UFO" ? "" : "_Hurt";
}

bool DeathCauses::FreezesOnImpact(std::string_view cause) {
    return cause != "WreckingBall" && cause != "RollerCoaster";
}

void DeathCauses::Record(SaveFileData& save, std::string_view cause, Animals animal) {
    // Whatever is not the level's own doing counts as a trap, even giving up.
    save.IncrementStat(IsPit(cause) || cause == "World" ? Stats::DeathsByHazard : Stats::DeathsByTrap);
    if (IsPit(cause)) save.IncrementStat(Stats::DeathsByFalling);
    const auto stat = std::ranges::find(TrapStats, cause, &StatRow::first);
    if (stat != std::end(TrapStats)) save.IncrementStat(stat->second);
    save.IncrementStat(Stats::CharacterDeaths, ToInt(animal));
    save.IncrementStat(Stats::TotalDeaths);
    AchievementChecker::Instance().Death_AchievementChecks(save);
}

}  // namespace brambleton
